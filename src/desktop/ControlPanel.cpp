#include "desktop/ControlPanel.h"

#include "desktop/Accessibility.h"
#include "desktop/ErrorBox.h"
#include "desktop/FrameExtents.h"
#include "desktop/WindowFont.h"
#include "plot/PictureDescription.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <array>
#include <exception>
#include <optional>
#include <string>

namespace graph2d {

namespace {

// The window's outer size as designed, and the least client area that still
// holds every control with the margin the layout keeps at its left and top.
constexpr QSize kOuterSize(277, 237);
constexpr QPoint kPlace(115, 42);
constexpr QSize kControlsExtent(248 + 7, 196 + 7);

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TControl_Panel::TControl_Panel() {
    InstallAccessibleRoles();
    setWindowTitle(QStringLiteral("y=f(x) control panel"));
    setFont(WindowFont(kWindowFontPixels));
    // Closing the panel only hides it; the plane window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Fixed from the start, so that the window manager asked for the frame
    // answers for a window that cannot be resized.
    setFixedSize(kOuterSize);
    move(kPlace);

    // The window manager works out the panel's frame while the controls and
    // the plane window are made. If it has answered by then, the panel is
    // shown at its fitted size from the start; if not, it is shown at once
    // and fitted when the answer comes, its frame staying where it was put.
    frameRequest_ = std::make_unique<FrameExtentsRequest>(*this, [this](QMargins margins) {
        FitOuterSize(QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
        // A window manager that placed the frame before it knew its size
        // (openbox) is told the place again; a later change of the frame
        // leaves the panel where the user has put it.
        if (!framePlaced_)
            PlaceFrame();
        framePlaced_ = true;
    });

    // The texts that the panel sets in its large face take the largest size of
    // the window face, up to 15 pixels, at which they show whole in their
    // boxes; 0 keeps the window font.
    struct Placement {
        const char* Name = nullptr;
        QWidget& Control;
        QRect Geometry;
        int FontPixels = 0;
    };
    const std::array<Placement, 14> layout{{
        {"Button1", Button1, {7, 7, 65, 26}, 0},
        {"Button2", Button2, {85, 7, 59, 26}, 0},
        {"StaticText1", StaticText1, {13, 52, 28, 20}, 11},
        {"EditFunction", EditFunction, {46, 52, 202, 21}, 0},
        {"StaticText5", StaticText5, {33, 85, 39, 20}, 14},
        {"StaticText2", StaticText2, {20, 111, 10, 20}, 14},
        {"EditX1", EditX1, {33, 111, 39, 21}, 0},
        {"EditX2", EditX2, {85, 111, 39, 21}, 0},
        {"StaticText7", StaticText7, {143, 110, 11, 20}, 14},
        {"EditY1", EditY1, {156, 110, 40, 21}, 0},
        {"EditY2", EditY2, {208, 110, 40, 21}, 0},
        {"StaticText3", StaticText3, {52, 143, 130, 20}, 12},
        {"EditSeg", EditSeg, {208, 143, 40, 21}, 0},
        {"CheckBox1", CheckBox1, {33, 176, 163, 20}, 14},
    }};
    for (const Placement& placement : layout) {
        placement.Control.setObjectName(QString::fromLatin1(placement.Name));
        placement.Control.setGeometry(placement.Geometry);
        if (placement.FontPixels != 0)
            placement.Control.setFont(WindowFont(placement.FontPixels));
    }

    Button1.setText(QStringLiteral("Draw"));
    Button2.setText(QStringLiteral("Exit"));
    StaticText1.setText(QStringLiteral("f(x)="));
    StaticText5.setText(QStringLiteral("Scale"));
    StaticText2.setText(QStringLiteral("x"));
    StaticText7.setText(QStringLiteral("y"));
    StaticText3.setText(QStringLiteral("Number of Segments"));
    CheckBox1.setText(QStringLiteral("Show Axes"));
    // On their boxes' bottom line, so that texts of every size share the
    // baseline of the edits beside them.
    for (QLabel* text : {&StaticText1, &StaticText2, &StaticText3, &StaticText5, &StaticText7}) {
        text->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        text->setFocusPolicy(Qt::NoFocus);
    }

    // What a screen reader says for each edit, the static text that labels
    // it, and a reminder of what it takes.
    struct EditHelp {
        QLineEdit& Edit;
        const char* Name;
        QLabel* Label;
        const char* Tip;
    };
    constexpr const char* kNumberTip = "a number; ',' or '.' as the decimal point";
    const std::array<EditHelp, 6> edits{{
        {EditFunction, "f(x)", &StaticText1, "a formula in x, such as sin(x)*x; no spaces"},
        {EditX1, "x1", &StaticText2, kNumberTip},
        {EditX2, "x2", nullptr, kNumberTip},
        {EditY1, "y1", &StaticText7, kNumberTip},
        {EditY2, "y2", nullptr, kNumberTip},
        {EditSeg, "Number of Segments", &StaticText3, "a whole number of segments, 1 to 800"},
    }};
    for (const EditHelp& edit : edits) {
        edit.Edit.setAccessibleName(QString::fromUtf8(edit.Name));
        edit.Edit.setToolTip(QString::fromUtf8(edit.Tip));
        if (edit.Label != nullptr)
            edit.Label->setBuddy(&edit.Edit);
    }

    const TPanelTexts defaults;
    EditFunction.setText(FromUtf8(defaults.Function));
    EditX1.setText(FromUtf8(defaults.X1));
    EditX2.setText(FromUtf8(defaults.X2));
    EditY1.setText(FromUtf8(defaults.Y1));
    EditY2.setText(FromUtf8(defaults.Y2));
    EditSeg.setText(FromUtf8(defaults.Seg));
    CheckBox1.setChecked(defaults.ShowAxes);

    // The formula edit comes late in the Tab order although it sits at the top.
    const std::array<QWidget*, 9> tabOrder{&Button1, &Button2,   &EditX1,       &EditX2, &EditY1,
                                           &EditY2,  &CheckBox1, &EditFunction, &EditSeg};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Return and Enter press a focused button, as Space does.
    Button1.setAutoDefault(true);
    Button2.setAutoDefault(true);
    connect(&Button1, &QPushButton::clicked, this, &TControl_Panel::Explicit_Curve);
    connect(&Button2, &QPushButton::clicked, this, &TControl_Panel::Finish);

    ShowErrorBox = [this](const QString& caption, const QString& text) {
        ExecErrorBox(caption, text, this);
    };

    HelpAction.setText(QStringLiteral("Help"));
    HelpAction.setShortcut(QKeySequence(Qt::Key_F1));
    connect(&HelpAction, &QAction::triggered, this, &TControl_Panel::ShowHelp);
    addAction(&HelpAction);

    SetDraw2D();
    if (const std::optional<QMargins> margins = frameRequest_->Answer()) {
        FitOuterSize(QSize(margins->left() + margins->right(), margins->top() + margins->bottom()));
        // The client area inside the frame that stands at the panel's place.
        setGeometry(QRect(kPlace + QPoint(margins->left(), margins->top()), size()));
        framePlaced_ = true;
    } else {
        PlaceFrame();
    }
    // Visible from the start: shown once SetDraw2D has returned.
    show();
}

TControl_Panel::~TControl_Panel() = default;

void TControl_Panel::SetDraw2D() {
    try {
        draw2D_ = std::make_unique<PlaneWindow>();
        PlaneWindow& window = *draw2D_;
        if (const TPlotOutcome start = window.Session.Start();
            start.Kind != TPlotOutcome::TKind::Drawn) {
            ShowErrorBox(FromUtf8(start.Caption), FromUtf8(start.Text));
            return;
        }
        window.setWindowTitle(QStringLiteral("Function y=f(x)"));
        // The window is on the screen already, perhaps not yet framed by the
        // window manager: place its frame, not its client area, at the point.
        if (QWindow* handle = window.windowHandle())
            handle->setFramePosition(QPoint(400, 40));
        else
            window.move(400, 40);
        window.show();
        window.Image1.PictureChanged();
        // Help and saving from either window.
        window.addAction(&HelpAction);
        addAction(&window.SavePictureAction);
    } catch (const std::exception& fault) {
        // The rest of the set-up is skipped; start-up goes on with the plane
        // window as far as it got.
        const TPlotOutcome outcome = FaultOutcome(fault);
        ShowErrorBox(FromUtf8(outcome.Caption), FromUtf8(outcome.Text));
    }
}

TPanelTexts TControl_Panel::ReadPanel() const {
    TPanelTexts texts;
    texts.Function = EditFunction.text().toStdString();
    texts.X1 = EditX1.text().toStdString();
    texts.X2 = EditX2.text().toStdString();
    texts.Y1 = EditY1.text().toStdString();
    texts.Y2 = EditY2.text().toStdString();
    texts.Seg = EditSeg.text().toStdString();
    texts.ShowAxes = CheckBox1.isChecked();
    return texts;
}

void TControl_Panel::Explicit_Curve() {
    if (!draw2D_)
        return;
    const TPanelTexts texts = ReadPanel();
    // The session never throws: nothing leaves a handler through Qt's event loop.
    const TPlotOutcome outcome = draw2D_->Session.Draw(texts);
    // The window shows the plane as the command left it, error or not, and
    // says so before any error box takes the focus.
    draw2D_->Image1.PictureChanged();
    draw2D_->DescribePicture(FromUtf8(PictureDescription(texts, outcome)));
    if (outcome.Kind != TPlotOutcome::TKind::Drawn)
        ShowErrorBox(FromUtf8(outcome.Caption), FromUtf8(outcome.Text));
}

void TControl_Panel::ShowHelp() {
    if (!help_)
        help_ = std::make_unique<HelpWindow>();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TControl_Panel::Finish() {
    if (draw2D_)
        draw2D_->hide();
    // Leaves the message loop as soon as this handler returns; main then
    // destroys both windows and returns 0.
    QCoreApplication::exit(0);
}

void TControl_Panel::paintEvent(QPaintEvent* event) {
    // A window manager that takes no frame request has framed the panel by
    // its first paint.
    if (!outerSizeFitted_ && !frameRequest_->Pending())
        FitOuterSize(frameGeometry().size() - size());
    QWidget::paintEvent(event);
}

void TControl_Panel::PlaceFrame() {
    // The frame, whatever its size, at the panel's place; the window manager
    // keeps it there when the window is shown or resized.
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(kPlace);
}

void TControl_Panel::FitOuterSize(QSize frame) {
    outerSizeFitted_ = true;
    // Fixed, as the controls' fixed places expect: the window manager offers
    // neither resizing nor maximising.
    setFixedSize((kOuterSize - frame).expandedTo(kControlsExtent));
}

} // namespace graph2d
