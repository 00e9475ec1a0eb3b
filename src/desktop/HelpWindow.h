#pragma once
// The help window that F1 opens from either window: the formula language and
// the messages, the same tables as the README's sections of those names, from
// which the build takes them.

#include <QTextBrowser>

namespace graph2d {

// The README's sections "The formula language" and "Messages", as Markdown.
const char* HelpMarkdown();

class HelpWindow : public QTextBrowser {
    Q_OBJECT
  public:
    // Built hidden, titled "graph2d help"; Escape closes it.
    HelpWindow();
};

} // namespace graph2d
