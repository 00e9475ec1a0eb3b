#include "desktop/ControlPanel.h"

#include "desktop/ErrorBox.h"
#include "desktop/FrameExtents.h"
#include "desktop/WindowFont.h"

#include <QCoreApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <array>
#include <chrono>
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

constexpr int kPlaneSize = 500;

// A window manager answers a frame request at once; one that has not within
// this time leaves the fitting to the first paint.
constexpr std::chrono::milliseconds kFrameAnswerLimit{250};

QString FromUtf8(const std::string& Text) {
    return QString::fromStdString(Text);
}

// The application's error box shows an exception's message with a full stop.
QString FaultText(const std::exception& Fault) {
    return FromUtf8(Fault.what()) + u'.';
}

} // namespace

TControl_Panel::TControl_Panel() {
    setWindowTitle(QStringLiteral("y=f(x) control panel"));
    setFont(SansSerifFont(kWindowFontPixels));
    // Closing the panel only hides it; the plane window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    struct Placement {
        const char* Name;
        QWidget& Control;
        QRect Geometry;
        bool Large;
    };
    const std::array<Placement, 14> layout{{
        {"Button1", Button1, {7, 7, 65, 26}, false},
        {"Button2", Button2, {85, 7, 59, 26}, false},
        {"StaticText1", StaticText1, {13, 52, 28, 20}, true},
        {"EditFunction", EditFunction, {46, 52, 202, 21}, false},
        {"StaticText5", StaticText5, {33, 85, 39, 20}, true},
        {"StaticText2", StaticText2, {20, 111, 10, 20}, true},
        {"EditX1", EditX1, {33, 111, 39, 21}, false},
        {"EditX2", EditX2, {85, 111, 39, 21}, false},
        {"StaticText7", StaticText7, {143, 110, 11, 20}, true},
        {"EditY1", EditY1, {156, 110, 40, 21}, false},
        {"EditY2", EditY2, {208, 110, 40, 21}, false},
        {"StaticText3", StaticText3, {52, 143, 130, 20}, true},
        {"EditSeg", EditSeg, {208, 143, 40, 21}, false},
        {"CheckBox1", CheckBox1, {33, 176, 163, 20}, true},
    }};
    const QFont large = SansSerifFont(kLargeFontPixels);
    for (const Placement& placement : layout) {
        placement.Control.setObjectName(QString::fromLatin1(placement.Name));
        placement.Control.setGeometry(placement.Geometry);
        if (placement.Large)
            placement.Control.setFont(large);
    }

    Button1.setText(QStringLiteral("Draw"));
    Button2.setText(QStringLiteral("Exit"));
    StaticText1.setText(QStringLiteral("f(x)="));
    StaticText5.setText(QStringLiteral("Scale"));
    StaticText2.setText(QStringLiteral("x"));
    StaticText7.setText(QStringLiteral("y"));
    StaticText3.setText(QStringLiteral("Number of Segments"));
    CheckBox1.setText(QStringLiteral("Show Axes"));
    for (QLabel* text : {&StaticText1, &StaticText2, &StaticText3, &StaticText5, &StaticText7}) {
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setFocusPolicy(Qt::NoFocus);
        FitTextToWidth(*text);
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

    ShowErrorBox = [this](const QString& Caption, const QString& Text) {
        ExecErrorBox(Caption, Text, this);
    };

    resize(kOuterSize);
    move(kPlace);

    // The window manager works out the panel's frame while the plane window
    // is made, so the panel is shown at its fitted size from the start.
    const FrameExtentsRequest frame(*this);
    SetDraw2D();
    if (const std::optional<QMargins> margins = frame.Answer(kFrameAnswerLimit)) {
        FitOuterSize(QSize(margins->left() + margins->right(), margins->top() + margins->bottom()));
        // The client area inside the frame that stands at the stored place.
        setGeometry(QRect(kPlace + QPoint(margins->left(), margins->top()), size()));
        outerSizeFitted_ = true;
    }
    // Stored as visible: shown once the creation handler has returned.
    show();
}

TControl_Panel::~TControl_Panel() = default;

void TControl_Panel::SetDraw2D() {
    try {
        draw2D_ = std::make_unique<PlaneWindow>();
        PlaneWindow& window = *draw2D_;
        window.Plane.InitPlane(kPlaneSize, kPlaneSize);
        window.Plane.ClearPlane(kBackgroundIndex);
        window.setWindowTitle(QStringLiteral("Function y=f(x)"));
        // The window is on the screen already, perhaps not yet framed by the
        // window manager: place its frame, not its client area, at the point.
        if (QWindow* handle = window.windowHandle())
            handle->setFramePosition(QPoint(400, 40));
        else
            window.move(400, 40);
        window.show();
        window.Image1.update();
    } catch (const std::exception& fault) {
        // The rest of the set-up is skipped; start-up goes on with the plane
        // window as far as it got.
        ShowErrorBox(QString::fromLatin1(kApplicationTitle), FaultText(fault));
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
    TPlotOutcome outcome;
    try {
        outcome = command_.Explicit_Curve(ReadPanel(), draw2D_->Plane);
    } catch (const std::exception& fault) {
        // Nothing may leave a handler through Qt's event loop.
        outcome = {TPlotOutcome::TKind::Fault, kApplicationTitle, FaultText(fault).toStdString()};
    }
    // The window shows the plane as the command left it, error or not.
    draw2D_->Image1.update();
    if (outcome.Kind != TPlotOutcome::TKind::Drawn)
        ShowErrorBox(FromUtf8(outcome.Caption), FromUtf8(outcome.Text));
}

void TControl_Panel::Finish() {
    if (draw2D_)
        draw2D_->hide();
    // Leaves the message loop as soon as this handler returns; main then
    // destroys both windows and returns 0.
    QCoreApplication::exit(0);
}

void TControl_Panel::paintEvent(QPaintEvent* Event) {
    // A window manager that did not answer before the panel was shown has
    // framed it by now.
    if (!outerSizeFitted_) {
        outerSizeFitted_ = true;
        FitOuterSize(frameGeometry().size() - size());
    }
    QWidget::paintEvent(Event);
}

void TControl_Panel::FitOuterSize(QSize Frame) {
    const QSize client = (kOuterSize - Frame).expandedTo(kControlsExtent);
    if (client != size())
        resize(client);
}

} // namespace graph2d
