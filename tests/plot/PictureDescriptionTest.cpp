// What a screen reader is told the picture shows, after a Draw in a session.

#include "plot/PictureDescription.h"
#include "plot/PlotSession.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace graph2d;

namespace {

// One press of Draw: the panel's texts, the way it has to end and the full sentence expected for
// it.
struct DescriptionCase {
    const char* Name;
    TPanelTexts Panel;
    TPlotOutcome::TKind Kind;
    const char* Description;
};

std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) {
    return out << c.Name;
}

class Description : public testing::TestWithParam<DescriptionCase> {};

// The description is built from the panel and the outcome alone, so the session serves only to
// produce a real outcome for these texts.
TEST_P(Description, SaysTheTextsAsTypedAndHowTheDrawEnded) {
    const DescriptionCase& c = GetParam();
    TPlotSession session;
    // Start already ends in a drawing of its own, so the Draw under test is the second one of the
    // session.
    ASSERT_EQ(session.Start().Kind, TPlotOutcome::TKind::Drawn);
    const TPlotOutcome outcome = session.Draw(c.Panel);
    // Checked before the sentence, with the outcome's text printed, so that a Draw ending the
    // wrong way is reported as such.
    ASSERT_EQ(outcome.Kind, c.Kind) << outcome.Text;
    EXPECT_EQ(PictureDescription(c.Panel, outcome), c.Description);
}

// Fields not named keep the panel's defaults, so {} stands for an untouched panel. Texts go in
// unparsed: " -1,5" keeps its blank, which gives two spaces after "from", 1e1 does not become 10,
// and even the refused "abc" appears as the segment count. Message and Fault share the ending
// "ended by the error:", followed by the outcome's own text, including the full stop that a
// fault's text carries.
INSTANTIATE_TEST_SUITE_P(
    Table, Description,
    testing::Values(
        DescriptionCase{"defaults",
                        {},
                        TPlotOutcome::TKind::Drawn,
                        "f(x) = sqrt(4.1-x^2)*abs(sin(15*x)); x from -2 to 2; y from -0.5 to 2.5; "
                        "500 segments; axes on"},
        DescriptionCase{"axes_off_and_texts_as_typed",
                        {.Function = "x",
                         .X1 = " -1,5",
                         .X2 = "1e1",
                         .Y1 = "-1",
                         .Y2 = "1",
                         .Seg = "10",
                         .ShowAxes = false},
                        TPlotOutcome::TKind::Drawn,
                        "f(x) = x; x from  -1,5 to 1e1; y from -1 to 1; 10 segments; axes off"},
        DescriptionCase{"error_box",
                        {.Function = "sinx"},
                        TPlotOutcome::TKind::Message,
                        "f(x) = sinx; x from -2 to 2; y from -0.5 to 2.5; 500 segments; axes on; "
                        "ended by the error: Chybny vyraz"},
        DescriptionCase{"refused_number",
                        {.Function = "x", .Seg = "abc"},
                        TPlotOutcome::TKind::Message,
                        "f(x) = x; x from -2 to 2; y from -0.5 to 2.5; abc segments; axes on; "
                        "ended by the error: Chybné číslo v poli počet segmentů: \"abc\""},
        DescriptionCase{"fault_box",
                        {.Function = "0^(-1)", .ShowAxes = false},
                        TPlotOutcome::TKind::Fault,
                        "f(x) = 0^(-1); x from -2 to 2; y from -0.5 to 2.5; 500 segments; axes "
                        "off; ended by the error: Floating point division by zero."}),
    testing_support::RowName());

} // namespace
