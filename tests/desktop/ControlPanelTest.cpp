// The control panel and the plane window as the user meets them: the layout,
// the state after start-up, Draw, the two kinds of error box, what assistive
// technologies read, the keys of every action, and the help.

#include "GuiTests.h"

#include "desktop/ControlPanel.h"
#include "desktop/ErrorBox.h"
#include "desktop/PictureScale.h"
#include "plot/PlotCommand.h"
#include "raster/PngWriter.h"
#include "support/PngReader.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace graph2d::test {

namespace {

constexpr int kPictureSize = 500;

// An error box as the panel asked for it.
struct ShownBox {
    QString Caption;
    QString Text;
};

std::vector<std::uint8_t> PixelsOf(const Bitmap& picture) {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < picture.Height(); ++row)
        pixels.insert(pixels.end(), picture.ScanLine(row), picture.ScanLine(row) + picture.Width());
    return pixels;
}

int CountIndex(const Bitmap& picture, std::uint8_t index) {
    int count = 0;
    for (const std::uint8_t pixel : PixelsOf(picture))
        count += pixel == index ? 1 : 0;
    return count;
}

QRgb ColourOf(const Bitmap& picture, int column, int row) {
    const TRgbQuad& entry = picture.ColorTable()[picture.ScanLine(row)[column]];
    return qRgb(entry.Red, entry.Green, entry.Blue);
}

// The first pixel of a widget's picture that differs from the bitmap's colour
// when each bitmap pixel covers Factor x Factor picture pixels; empty if none.
QString FirstMismatch(const QImage& image, const Bitmap& picture, int factor) {
    for (int row = 0; row < picture.Height() * factor; ++row)
        for (int column = 0; column < picture.Width() * factor; ++column) {
            const QRgb expected = ColourOf(picture, column / factor, row / factor);
            const QRgb shown = image.pixel(column, row) | 0xff000000u;
            if (shown != expected)
                return QStringLiteral("(%1, %2): shown %3, bitmap %4")
                    .arg(column)
                    .arg(row)
                    .arg(shown, 8, 16)
                    .arg(expected, 8, 16);
        }
    return {};
}

// The PNG that graph2d-render, the other front end, writes for Panel; empty
// when it did not draw.
QByteArray RenderedPng(const TPanelTexts& panel) {
    const QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("reference.png"));
    QStringList arguments{QStringLiteral("--function=") + QString::fromStdString(panel.Function),
                          QStringLiteral("--x1=") + QString::fromStdString(panel.X1),
                          QStringLiteral("--x2=") + QString::fromStdString(panel.X2),
                          QStringLiteral("--y1=") + QString::fromStdString(panel.Y1),
                          QStringLiteral("--y2=") + QString::fromStdString(panel.Y2),
                          QStringLiteral("--segments=") + QString::fromStdString(panel.Seg),
                          panel.ShowAxes ? QStringLiteral("--axes") : QStringLiteral("--no-axes"),
                          QStringLiteral("--output=") + output};
    QProcess render;
    render.start(QStringLiteral(GRAPH2D_RENDER), arguments);
    if (!render.waitForFinished(60000) || render.exitStatus() != QProcess::NormalExit ||
        render.exitCode() != 0) {
        qWarning("graph2d-render did not draw: %s", render.readAllStandardError().constData());
        return {};
    }
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The palette indices of graph2d-render's picture for Panel, row by row.
std::vector<std::uint8_t> ReferencePicture(const TPanelTexts& panel) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reference.png"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(RenderedPng(panel)) <= 0)
        return {};
    file.close();
    const testing_support::PngContents png = testing_support::ReadPng(path.toStdString());
    std::vector<std::uint8_t> pixels;
    for (const std::vector<std::uint8_t>& row : png.Rows)
        pixels.insert(pixels.end(), row.begin(), row.end());
    return pixels;
}

// The bytes of a file, empty when it cannot be read.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Table = std::vector<QStringList>;

// The tables of a Markdown text as written, cell by cell, without the
// backticks of inline code; the line under each head row is left out.
std::vector<Table> MarkdownTables(const QString& markdown) {
    std::vector<Table> tables;
    bool inTable = false;
    for (const QString& line : markdown.split(u'\n')) {
        if (!line.startsWith(u'|')) {
            inTable = false;
            continue;
        }
        if (line.startsWith(QStringLiteral("|---")))
            continue;
        if (!inTable)
            tables.emplace_back();
        inTable = true;
        QStringList cells = line.mid(1, line.lastIndexOf(u'|') - 1).split(u'|');
        for (QString& cell : cells)
            cell = cell.remove(u'`').trimmed();
        tables.back().push_back(cells);
    }
    return tables;
}

// The tables a rich-text document shows, cell by cell.
std::vector<Table> DocumentTables(const QTextDocument& document) {
    std::vector<Table> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr)
            continue;
        tables.emplace_back();
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << cursor.selectedText().trimmed();
            }
            tables.back().push_back(cells);
        }
    }
    return tables;
}

// The accessible object of a widget, as assistive technologies reach it.
QAccessibleInterface* AccessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What an error box showed the user.
struct SeenBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    int Width = 0;
    bool TextWhole = false;
};

// Runs Action, during which a modal dialog of type Dialog is expected, and
// hands the dialog to Answer as soon as it shows; Answer must close it.
template <class Dialog>
void AnswerModal(const std::function<void()>& action, const std::function<void(Dialog&)>& answer) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll.stop();
        answer(*dialog);
    });
    poll.start();
    action();
}

// Once the event loop runs again, hands the popup menu then open to Answer,
// after noting the texts of its items in Items; Answer must close it.
void AnswerPopupMenu(QStringList& items, std::function<void(QMenu&)> answer) {
    QTimer::singleShot(0, [&items, answer = std::move(answer)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            items << action->text();
        answer(*menu);
    });
}

// The picture's context menu, in both windows.
QStringList PictureMenuItems() {
    return {QStringLiteral("Save Picture As\u2026"), QStringLiteral("Copy Picture")};
}

// Runs Action, during which a modal error box is expected; looks at the box
// and closes it with its OK button.
SeenBox SeeErrorBox(const std::function<void()>& action) {
    SeenBox seen;
    AnswerModal<QMessageBox>(action, [&](QMessageBox& box) {
        seen.Caption = box.windowTitle();
        seen.Text = box.text();
        seen.Icon = box.icon();
        for (QAbstractButton* button : box.buttons())
            seen.Buttons << button->text().remove(u'&');
        seen.Width = box.width();
        for (const QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == box.text())
                seen.TextWhole = QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                                 label->contentsRect().width();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    return seen;
}

// The errors a Draw can meet and the box each shows: the formula's own
// messages captioned "Error", the platform's faults captioned with the
// program's title. Axes: whether the plane keeps the axes drawn before the
// error; an empty x range fails in the window mapping, before them.
void AddErrorRows() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<QString>("seg");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("axes");
    const auto row = [](const char* name, const char* function, const char* x1, const char* x2,
                        const char* seg, const char* caption, const char* text, bool axes) {
        QTest::newRow(name) << QString::fromUtf8(function) << QString::fromUtf8(x1)
                            << QString::fromUtf8(x2) << QString::fromUtf8(seg)
                            << QString::fromUtf8(caption) << QString::fromUtf8(text) << axes;
    };
    const char* const fault = "Floating point division by zero.";
    row("misspelt function", "sinx", "-2", "1", "500", "Error", "Chybny vyraz", true);
    row("unbalanced parenthesis", "sin(x", "-2", "1", "500", "Error", "Chybny vyraz", true);
    row("1/x through zero", "1/x", "-1", "1", "100", "Error", "Dělení nulou", true);
    row("zero to a negative power", "0^(-1)", "-2", "2", "500", "graph2d", fault, true);
    row("no segments", "x", "-2", "2", "0", "graph2d", fault, true);
    row("empty x range", "x", "1", "1", "500", "graph2d", fault, false);
}

struct ErrorRow {
    QString Function, X1, X2, Seg, Caption, Text;
    bool Axes = false;
};

// The current row of the table above.
ErrorRow FetchErrorRow() {
    QFETCH(QString, function);
    QFETCH(QString, x1);
    QFETCH(QString, x2);
    QFETCH(QString, seg);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, axes);
    return {function, x1, x2, seg, caption, text, axes};
}

} // namespace

class ControlPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TControl_Panel> panel_;
    std::vector<ShownBox> boxes_;

    const Bitmap& Picture() const { return panel_->Draw2D()->Plane.Image1.Picture; }

    void SetPanel(const QString& function, const QString& x1, const QString& x2,
                  const QString& seg) {
        panel_->EditFunction.setText(function);
        panel_->EditX1.setText(x1);
        panel_->EditX2.setText(x2);
        panel_->EditSeg.setText(seg);
    }

  private slots:
    void init() {
        boxes_.clear();
        panel_ = std::make_unique<TControl_Panel>();
        panel_->ShowErrorBox = [this](const QString& caption, const QString& text) {
            boxes_.push_back({caption, text});
        };
    }

    void cleanup() { panel_.reset(); }

    void controlsAsLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("takesFocus");
        const auto row = [](const char* name, QRect geometry, const char* text, int fontPixels,
                            bool takesFocus) {
            QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromUtf8(text)
                                << fontPixels << takesFocus;
        };
        // The large texts at the largest size up to 15 pixels that fits their boxes.
        row("Button1", {7, 7, 65, 26}, "Draw", 10, true);
        row("Button2", {85, 7, 59, 26}, "Exit", 10, true);
        row("StaticText1", {13, 52, 28, 20}, "f(x)=", 11, false);
        row("EditFunction", {46, 52, 202, 21}, "sqrt(4.1-x^2)*abs(sin(15*x))", 10, true);
        row("StaticText5", {33, 85, 39, 20}, "Scale", 14, false);
        row("StaticText2", {20, 111, 10, 20}, "x", 14, false);
        row("EditX1", {33, 111, 39, 21}, "-2", 10, true);
        row("EditX2", {85, 111, 39, 21}, "2", 10, true);
        row("StaticText7", {143, 110, 11, 20}, "y", 14, false);
        row("EditY1", {156, 110, 40, 21}, "-0.5", 10, true);
        row("EditY2", {208, 110, 40, 21}, "2.5", 10, true);
        row("StaticText3", {52, 143, 130, 20}, "Number of Segments", 12, false);
        row("EditSeg", {208, 143, 40, 21}, "500", 10, true);
        row("CheckBox1", {33, 176, 163, 20}, "Show Axes", 14, true);
    }

    void controlsAsLaidOut() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, fontPixels);
        QFETCH(bool, takesFocus);
        const QWidget* control = panel_->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->parentWidget(), panel_.get());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->font().pixelSize(), fontPixels);
        // One face for every control, and no narrowed copy of it.
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(control->font().stretch(), int(QFont::AnyStretch));
        QCOMPARE(control->focusPolicy() != Qt::NoFocus, takesFocus);
        // A static text shows whole in its box.
        if (!takesFocus)
            QVERIFY(QFontMetrics(control->font()).horizontalAdvance(text) <= geometry.width());
    }

    void panelWindow() {
        QCOMPARE(panel_->windowTitle(), QStringLiteral("y=f(x) control panel"));
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        // The offscreen platform draws no frame, so the outer size is the client size.
        QCOMPARE(panel_->frameGeometry(), QRect(115, 42, 277, 237));
        // Fixed: the controls' places leave no room for another size.
        QCOMPARE(panel_->minimumSize(), panel_->size());
        QCOMPARE(panel_->maximumSize(), panel_->size());
        QCOMPARE(panel_->font().pixelSize(), 10);
        QVERIFY(panel_->CheckBox1.isChecked());
    }

    void tabVisitsTheControlsInOrder() {
        QApplication::setActiveWindow(panel_.get());
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        panel_->Button1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &panel_->Button1);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int press = 0; press < 9; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"Button1", "Button2", "EditX1", "EditX2", "EditY1", "EditY2",
                                       "CheckBox1", "EditFunction", "EditSeg", "Button1"}));
    }

    void planeWindowAfterStartUp() {
        PlaneWindow* window = panel_->Draw2D();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(panel_->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Function y=f(x)"));
        QCOMPARE(window->pos(), QPoint(400, 40));
        QCOMPARE(window->Panel1.geometry(), QRect(0, 0, kPictureSize, kPictureSize));
        QCOMPARE(window->Image1.geometry(), QRect(0, 0, kPictureSize, kPictureSize));
        QCOMPARE(window->size(), QSize(kPictureSize, kPictureSize));
        QCOMPARE(window->minimumSize(), QSize(kPictureSize, kPictureSize));
        QCOMPARE(window->maximumSize(), QSize(kPictureSize, kPictureSize));
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));

        // Nothing is plotted at start: a white 500 x 500 picture, shown white.
        QCOMPARE(Picture().Width(), kPictureSize);
        QCOMPARE(Picture().Height(), kPictureSize);
        QCOMPARE(CountIndex(Picture(), kBackgroundIndex), kPictureSize * kPictureSize);
        QImage shown = window->Image1.grab().toImage();
        QCOMPARE(shown.size(), QSize(kPictureSize, kPictureSize));
        QCOMPARE(FirstMismatch(shown, Picture(), 1), QString());
        QCOMPARE(ColourOf(Picture(), 0, 0), qRgb(255, 255, 255));
    }

    void planeWindowAsBuilt() {
        // Before SetDraw2D retitles and moves it.
        PlaneWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("2D Graphic Plane"));
        QCOMPARE(window.pos(), QPoint(311, 91));
        QVERIFY(window.isVisible());
        QCOMPARE(window.Image1.grab().toImage().pixel(250, 250) | 0xff000000u, qRgb(255, 255, 255));
    }

    void drawWithTheDefaultsGivesThePlotCommandsPicture() {
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), std::size_t{0});
        const std::vector<std::uint8_t> expected = ReferencePicture(TPanelTexts{});
        QVERIFY(PixelsOf(Picture()) == expected);
        QVERIFY(CountIndex(Picture(), kCurveIndex) > 1000);
        QCOMPARE(panel_->Draw2D()->Session.Segments(), 500);
        // Shown pixel for pixel through the colour table.
        const QImage shown = panel_->Draw2D()->Image1.grab().toImage();
        QCOMPARE(FirstMismatch(shown, Picture(), 1), QString());
    }

    void anErrorShowsItsBoxAndTheProgramGoesOn_data() { AddErrorRows(); }

    void anErrorShowsItsBoxAndTheProgramGoesOn() {
        const ErrorRow row = FetchErrorRow();
        // A curve first, so that a stale picture would show.
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QVERIFY(CountIndex(Picture(), kCurveIndex) > 0);
        QCoreApplication::processEvents();

        SetPanel(row.Function, row.X1, row.X2, row.Seg);
        int paints = 0;
        struct PaintCounter : QObject {
            int& Count;
            explicit PaintCounter(int& count) : Count(count) {}
            bool eventFilter(QObject* /*watched*/, QEvent* event) override {
                Count += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter(paints);
        panel_->Draw2D()->Image1.installEventFilter(&counter);
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);

        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].Caption, row.Caption);
        QCOMPARE(boxes_[0].Text, row.Text);
        // No curve; the cleared plane, with the axes if they came before the
        // error, is what the window shows.
        QCOMPARE(CountIndex(Picture(), kCurveIndex), 0);
        QCOMPARE(CountIndex(Picture(), kBackgroundIndex) < kPictureSize * kPictureSize, row.Axes);
        QTRY_VERIFY(paints > 0);
        QCOMPARE(FirstMismatch(panel_->Draw2D()->Image1.grab().toImage(), Picture(), 1), QString());

        // Both windows stay, and the next Draw plots as usual.
        panel_->Draw2D()->Image1.removeEventFilter(&counter);
        QVERIFY(panel_->isVisible());
        QVERIFY(panel_->Draw2D()->isVisible());
        const TPanelTexts defaults;
        SetPanel(QString::fromStdString(defaults.Function), QString::fromStdString(defaults.X1),
                 QString::fromStdString(defaults.X2), QString::fromStdString(defaults.Seg));
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), std::size_t{1});
        QVERIFY(PixelsOf(Picture()) == ReferencePicture(defaults));
    }

    void aPlaneLeftClearedAfterACurveShowsWhite() {
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QVERIFY(CountIndex(Picture(), kCurveIndex) > 0);
        QCOMPARE(FirstMismatch(panel_->Draw2D()->Image1.grab().toImage(), Picture(), 1), QString());
        // Without axes an error leaves the plane cleared: one colour, which
        // must replace the curve shown before.
        panel_->CheckBox1.setChecked(false);
        panel_->EditFunction.setText(QStringLiteral("sinx"));
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QCOMPARE(CountIndex(Picture(), kBackgroundIndex), kPictureSize * kPictureSize);
        QCOMPARE(FirstMismatch(panel_->Draw2D()->Image1.grab().toImage(), Picture(), 1), QString());
    }

    // The window fills a picture of one colour instead of copying it: a mark
    // of another colour anywhere must still be copied and shown. A column
    // leaves every row equal to the first.
    void aMarkOnAClearedPlaneIsShown_data() {
        QTest::addColumn<QRect>("mark");
        QTest::newRow("last pixel") << QRect(kPictureSize - 1, kPictureSize - 1, 1, 1);
        QTest::newRow("last column") << QRect(kPictureSize - 1, 0, 1, kPictureSize);
    }

    void aMarkOnAClearedPlaneIsShown() {
        QFETCH(QRect, mark);
        PlaneWindow& window = *panel_->Draw2D();
        QCOMPARE(FirstMismatch(window.Image1.grab().toImage(), Picture(), 1), QString());
        for (int row = mark.top(); row <= mark.bottom(); ++row)
            for (int column = mark.left(); column <= mark.right(); ++column)
                window.Plane.Image1.Picture.ScanLine(row)[column] = kCurveIndex;
        window.Image1.PictureChanged();
        QCOMPARE(FirstMismatch(window.Image1.grab().toImage(), Picture(), 1), QString());
    }

    void focusedDrawIsPressedByReturnEnterAndSpace_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void focusedDrawIsPressedByReturnEnterAndSpace() {
        QFETCH(int, key);
        QApplication::setActiveWindow(panel_.get());
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        panel_->Button1.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &panel_->Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(PixelsOf(Picture()) == ReferencePicture(TPanelTexts{}));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void focusedExitIsPressedByReturnEnterAndSpace() {
        QApplication::setActiveWindow(panel_.get());
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        // Exit would end the test program: only its presses are counted.
        QObject::disconnect(&panel_->Button2, &QPushButton::clicked, panel_.get(), nullptr);
        QSignalSpy presses(&panel_->Button2, &QPushButton::clicked);
        panel_->Button2.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &panel_->Button2);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(presses.count(), 3);
    }

    void returnInAnEditDoesNothing() {
        QApplication::setActiveWindow(panel_.get());
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        for (QLineEdit* edit : {&panel_->EditFunction, &panel_->EditX1, &panel_->EditSeg}) {
            edit->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);
            QCOMPARE(QApplication::focusWidget(), edit);
        }
        QCOMPARE(CountIndex(Picture(), kBackgroundIndex), kPictureSize * kPictureSize);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void errorBoxesShowTheirWholeCaptionAndText_data() { AddErrorRows(); }

    void errorBoxesShowTheirWholeCaptionAndText() {
        const ErrorRow row = FetchErrorRow();
        // The panel's own boxes, not the recording ones.
        panel_ = std::make_unique<TControl_Panel>();
        SetPanel(row.Function, row.X1, row.X2, row.Seg);
        const SeenBox seen = SeeErrorBox([&] { panel_->Button1.click(); });
        QCOMPARE(seen.Caption, row.Caption);
        QCOMPARE(seen.Text, row.Text);
        QCOMPARE(seen.Icon, QMessageBox::Critical);
        QCOMPARE(seen.Buttons, QStringList{"OK"});
        QVERIFY(seen.TextWhole);
        // A title bar holds a window icon and three buttons of about 26
        // pixels beside a caption of up to seven letters of a 14-pixel bold
        // face: 180 pixels leave it whole, where a bare box is 134 wide.
        QVERIFY2(seen.Width >= 180, qPrintable(QString::number(seen.Width)));
    }

    void savePictureWritesTheIndexedPng_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+S") << "Ctrl+S";
        QTest::newRow("Ctrl+S in the panel") << "panel";
        QTest::newRow("context menu") << "menu";
    }

    void savePictureWritesTheIndexedPng() {
        QFETCH(QString, how);
        const bool fromMenu = how == QStringLiteral("menu");
        PlaneWindow& window = *panel_->Draw2D();
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("saved.png"));
        int asked = 0;
        window.AskSavePath = [&] {
            ++asked;
            return path;
        };
        if (fromMenu) {
            // The menu the picture shows on a right click.
            QStringList items;
            AnswerPopupMenu(items, [](QMenu& menu) {
                menu.actions().first()->trigger();
                menu.close();
            });
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                    window.Image1.mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(&window.Image1, &click);
            QCOMPARE(items, PictureMenuItems());
        } else if (how == QStringLiteral("panel")) {
            QApplication::setActiveWindow(panel_.get());
            QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
            panel_->EditFunction.setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), &panel_->EditFunction);
            QTest::keyClick(&panel_->EditFunction, Qt::Key_S, Qt::ControlModifier);
        } else {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(asked, 1);
        QCOMPARE(boxes_.size(), std::size_t{0});

        // The bytes graph2d-render writes for the same plot.
        QVERIFY(!BytesOf(path).isEmpty());
        QCOMPARE(BytesOf(path), RenderedPng(TPanelTexts{}));
    }

    void aFailedSaveSaysWhyAndTheProgramGoesOn() {
        PlaneWindow& window = *panel_->Draw2D();
        std::vector<ShownBox> boxes;
        window.ShowErrorBox = [&](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        };
        QTemporaryDir folder;
        // A folder where the file should be: no user can write that.
        window.AskSavePath = [&] { return folder.path(); };
        window.SavePicture();
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(boxes[0].Caption, QStringLiteral("graph2d"));
        QVERIFY2(boxes[0].Text.contains(folder.path()) && boxes[0].Text.contains("Is a directory"),
                 qPrintable(boxes[0].Text));
        // Cancelling the dialog writes nothing and shows nothing.
        window.AskSavePath = [] { return QString(); };
        window.SavePicture();
        QCOMPARE(boxes.size(), std::size_t{1});
        QVERIFY(window.isVisible());
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QVERIFY(PixelsOf(Picture()) == ReferencePicture(TPanelTexts{}));
    }

    void copyPicturePutsThePictureOnTheClipboard() {
        PlaneWindow& window = *panel_->Draw2D();
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QGuiApplication::clipboard()->clear();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(kPictureSize, kPictureSize));
        QCOMPARE(FirstMismatch(copied, Picture(), 1), QString());
        // A later Draw does not change what was copied.
        SetPanel(QStringLiteral("x"), QStringLiteral("-2"), QStringLiteral("2"),
                 QStringLiteral("500"));
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QCOMPARE(FirstMismatch(copied, Picture(), 1).isEmpty(), false);
        QCOMPARE(FirstMismatch(QGuiApplication::clipboard()->image(), Picture(), 1).isEmpty(),
                 false);
    }

    void theSaveDialogAddsPngToANameWithoutSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no suffix") << "picture"
                                   << "picture.png";
        QTest::newRow("png") << "plot.png"
                             << "plot.png";
        QTest::newRow("another suffix") << "plot.bmp"
                                        << "plot.bmp";
    }

    void theSaveDialogAddsPngToANameWithoutSuffix() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        QString offered;
        QString path;
        // The window's own dialog: a name is typed into it and accepted.
        AnswerModal<QFileDialog>(
            [&] { path = panel_->Draw2D()->AskSavePath(); },
            [&](QFileDialog& dialog) {
                offered = dialog.selectedFiles().value(0).section(u'/', -1);
                dialog.setDirectory(folder.path());
                // Typed into the name field as a user would: selectFile() leaves
                // the field alone once it has the focus, which depends on timing.
                if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(typed);
                static_cast<QDialog&>(dialog).accept(); // QFileDialog hides it
            });
        QCOMPARE(offered, QStringLiteral("plot.png"));
        QCOMPARE(path, folder.filePath(saved));
    }

    void ctrlCInAnEditCopiesItsText() {
        QGuiApplication::clipboard()->clear();
        QApplication::setActiveWindow(panel_.get());
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        panel_->EditFunction.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &panel_->EditFunction);
        panel_->EditFunction.selectAll();
        QTest::keyClick(&panel_->EditFunction, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("sqrt(4.1-x^2)*abs(sin(15*x))"));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }

    void shiftF10OpensThePicturesMenuOverThePicture() {
        PlaneWindow& window = *panel_->Draw2D();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The picture is the window's one control, so it has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), &window.Image1);
        QStringList items;
        QPoint shownAt;
        AnswerPopupMenu(items, [&shownAt](QMenu& menu) {
            shownAt = menu.pos();
            menu.close();
        });
        QTest::keyClick(&window.Image1, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(items, PictureMenuItems());
        QVERIFY2(QRect(window.Image1.mapToGlobal(QPoint()), window.Image1.size()).contains(shownAt),
                 qPrintable(QStringLiteral("menu at %1, %2").arg(shownAt.x()).arg(shownAt.y())));
    }

    void editsHaveNamesLabelsAndReminders_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        const QString number = QStringLiteral("a number; ',' or '.' as the decimal point");
        QTest::newRow("EditFunction") << "EditFunction"
                                      << "f(x)"
                                      << "StaticText1"
                                      << "a formula in x, such as sin(x)*x; no spaces";
        QTest::newRow("EditX1") << "EditX1"
                                << "x1"
                                << "StaticText2" << number;
        QTest::newRow("EditX2") << "EditX2"
                                << "x2" << QString() << number;
        QTest::newRow("EditY1") << "EditY1"
                                << "y1"
                                << "StaticText7" << number;
        QTest::newRow("EditY2") << "EditY2"
                                << "y2" << QString() << number;
        QTest::newRow("EditSeg") << "EditSeg"
                                 << "Number of Segments"
                                 << "StaticText3"
                                 << "a whole number of segments, 1 to 800";
    }

    void editsHaveNamesLabelsAndReminders() {
        QFETCH(QString, edit);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, tip);
        auto* control = panel_->findChild<QLineEdit*>(edit);
        QVERIFY(control != nullptr);
        QAccessibleInterface* accessible = AccessibleOf(control);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // The reminder is the tooltip, which assistive technologies read as the description.
        QCOMPARE(control->toolTip(), tip);
        QCOMPARE(accessible->text(QAccessible::Description), tip);
        QStringList labels;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
            labels << other->object()->objectName();
        QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    }

    void thePictureSaysWhatItShows_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("axes");
        QTest::addColumn<QString>("description");
        const QString ranges = QStringLiteral("x from -2 to 2; y from -0.5 to 2.5; 500 segments");
        QTest::newRow("defaults") << "sqrt(4.1-x^2)*abs(sin(15*x))" << true
                                  << "f(x) = sqrt(4.1-x^2)*abs(sin(15*x)); " + ranges + "; axes on";
        QTest::newRow("axes off") << "x" << false << "f(x) = x; " + ranges + "; axes off";
        QTest::newRow("engine message")
            << "sinx" << true
            << "f(x) = sinx; " + ranges + "; axes on; ended by the error: Chybny vyraz";
        QTest::newRow("arithmetic fault") << "0^(-1)" << true
                                          << "f(x) = 0^(-1); " + ranges +
                                                 "; axes on; ended by the error: Floating point "
                                                 "division by zero.";
    }

    void thePictureSaysWhatItShows() {
        QFETCH(QString, function);
        QFETCH(bool, axes);
        QFETCH(QString, description);
        PlaneWindow& window = *panel_->Draw2D();
        QAccessibleInterface* picture = AccessibleOf(&window.Image1);
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Plot of y=f(x)"));
        QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("empty"));
        QCOMPARE(AccessibleOf(&window)->role(), QAccessible::Window);
        QCOMPARE(AccessibleOf(panel_.get())->role(), QAccessible::Window);

        // What the picture said when an error box came up.
        QString describedAtBox;
        panel_->ShowErrorBox = [&](const QString&, const QString&) {
            describedAtBox = picture->text(QAccessible::Description);
        };
        panel_->EditFunction.setText(function);
        panel_->CheckBox1.setChecked(axes);
        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        QCOMPARE(picture->text(QAccessible::Description), description);
        // Told before the error box takes the focus, so that a screen reader
        // has the new description when it reads the box.
        if (description.contains(QStringLiteral("error")))
            QCOMPARE(describedAtBox, description);
    }

    void f1OpensTheHelpFromEitherWindow_data() {
        QTest::addColumn<bool>("fromPanel");
        QTest::newRow("panel") << true;
        QTest::newRow("plane window") << false;
    }

    void f1OpensTheHelpFromEitherWindow() {
        QFETCH(bool, fromPanel);
        QWidget* window = fromPanel ? static_cast<QWidget*>(panel_.get()) : panel_->Draw2D();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(panel_->Help() == nullptr);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_F1);
        QVERIFY(panel_->Help() != nullptr);
        QVERIFY(panel_->Help()->isVisible());
        QCOMPARE(panel_->Help()->windowTitle(), QStringLiteral("graph2d help"));
        // Escape closes it; F1 shows the same window again.
        QVERIFY(QTest::qWaitForWindowActive(panel_->Help()));
        HelpWindow* help = panel_->Help();
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        panel_->HelpAction.trigger();
        QCOMPARE(panel_->Help(), help);
        QVERIFY(help->isVisible());
    }

    void theHelpShowsTheReadmesTables() {
        QFile readme(QStringLiteral(GRAPH2D_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The README's two sections, each up to the next heading of its level.
        QString sections;
        for (const QString& heading :
             {QStringLiteral("## The formula language\n"), QStringLiteral("## Messages\n")}) {
            const qsizetype start = text.indexOf(heading);
            QVERIFY2(start >= 0, qPrintable(heading));
            sections += text.mid(start, text.indexOf(QStringLiteral("\n## "), start) - start);
        }
        const std::vector<Table> expected = MarkdownTables(sections);
        QCOMPARE(expected.size(), std::size_t{3}); // elements, operators, messages
        QVERIFY(expected[2].size() > 10);

        panel_->ShowHelp();
        const std::vector<Table> shown = DocumentTables(*panel_->Help()->document());
        QCOMPARE(shown.size(), expected.size());
        for (std::size_t table = 0; table < expected.size(); ++table) {
            QCOMPARE(shown[table].size(), expected[table].size());
            for (std::size_t row = 0; row < expected[table].size(); ++row)
                QCOMPARE(shown[table][row], expected[table][row]);
        }
    }

    void highDpiScreensRepeatPixelsByWholeFactors_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("logical");
        QTest::addColumn<int>("device");
        QTest::newRow("1") << qreal(1) << 1 << 500 << 500;
        QTest::newRow("1.25") << qreal(1.25) << 1 << 400 << 500;
        QTest::newRow("1.5") << qreal(1.5) << 1 << 333 << 500;
        QTest::newRow("2") << qreal(2) << 2 << 500 << 1000;
        QTest::newRow("2.5") << qreal(2.5) << 2 << 400 << 1000;
        QTest::newRow("3") << qreal(3) << 3 << 500 << 1500;
        // No logical size gives 500 device pixels at 1.75: one more, left white.
        QTest::newRow("1.75") << qreal(1.75) << 1 << 286 << 501;
    }

    // Whole device pixels per picture pixel, in a window of exactly the
    // picture where the ratio allows.
    void highDpiScreensRepeatPixelsByWholeFactors() {
        QFETCH(qreal, ratio);
        QFETCH(int, factor);
        QFETCH(int, logical);
        QFETCH(int, device);
        QCOMPARE(PixelsPerPicturePixel(ratio), factor);
        QCOMPARE(LogicalLength(kPictureSize * factor, ratio), logical);
        // As Qt sizes a window in device pixels.
        QCOMPARE((QSize(logical, logical) * ratio).width(), device);

        QTest::mouseClick(&panel_->Button1, Qt::LeftButton);
        const int side = qRound(kPictureSize * ratio);
        QImage shown(side, side, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::black);
        panel_->Draw2D()->Image1.render(&shown);
        QCOMPARE(FirstMismatch(shown, Picture(), factor), QString());
        // What the whole factor leaves over is white.
        int notWhite = 0;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                if (row >= kPictureSize * factor || column >= kPictureSize * factor)
                    notWhite += (shown.pixel(column, row) | 0xff000000u) != qRgb(255, 255, 255);
        QCOMPARE(notWhite, 0);
    }
};

int RunControlPanelTests(int argc, char** argv) {
    ControlPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace graph2d::test

#include "ControlPanelTest.moc"
