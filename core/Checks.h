#pragma once

#include "ProjectData.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// One input as the user meets it: its edit, the label beside the edit, the title
// of its messages, and its inclusive bounds.
struct FieldRule {
    InputField field;
    const char* name;    // the field's name in ProjectData, e.g. "FloorHeight"
    const char* edit;    // "EditX7"
    const char* label;   // "Высота этажа, м"
    const char* caption; // "Высота этажа"
    double minimum;
    double maximum;
};

// In the order of the inputs in ProjectData.
extern const std::array<FieldRule, kInputCount> kFieldRules;

inline const FieldRule& ruleFor(InputField field)
{
    return kFieldRules[indexOf(field)];
}

inline constexpr std::string_view kWrongFormatMessage = "Неверный формат числа.";
inline constexpr std::string_view kBelowMinimumMessage = "Число меньше минимально допустимого значения.";
inline constexpr std::string_view kAboveMaximumMessage = "Число больше максимально допустимого значения.";

// What an edit accepts, from the checks' own bounds and the unit of its label,
// with `separator`: "Допустимые значения: от 1,5 до 10 м".
std::string RangeTip(const FieldRule& rule, char separator);

// A message box to show: the field's caption as its title, the message as its text.
struct CheckMessage {
    std::string caption;
    std::string text;
};

// Reads an edit's text into `field`. Commas count as points. A number is stored
// before the range tests, so a refused number stays in the field; a text that is
// not a number leaves the field unchanged. Returns the message to show, or
// nothing when the number is within the bounds. Raises FloatOverflowError for a
// number beyond the double range, leaving the field unchanged.
std::optional<CheckMessage> CheckField(std::string_view editText, double& field, double minimum, double maximum,
                                       std::string_view caption);

// What one press of "Вперед >>" decided.
struct GoStepOutcome {
    // The first failing field and its message; when set, the step ended there and
    // the wizard stays on its page.
    std::optional<InputField> failedField;
    std::optional<CheckMessage> message;
    // The new visibility of the section-length row (Label10, EditX1) on the
    // section page, when the step changed it.
    std::optional<bool> sectionLengthVisible;

    bool passed() const { return !message.has_value(); }
};

// The checks of the system page: the riser inputs in riser mode, the number of
// compensators in section mode, nothing when neither mode is chosen.
GoStepOutcome CheckSystemPage(ProjectData& data, const EditTexts& edits);

// The checks of the section page: the section length in section mode, then the
// four inputs both modes share. When this passes the caller computes.
GoStepOutcome CheckSectionPage(ProjectData& data, const EditTexts& edits);

} // namespace zorvik
