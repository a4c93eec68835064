/*
 * Checks the numbers typed on the two input pages and stores them in the project. Each page
 * function picks its fields by the project's mode and passes them to checkInOrder, which takes
 * range and caption from kFieldRules and calls CheckField until one fails. Values are stored as
 * the checks proceed, so a failed page keeps those accepted before the failure.
 */
#include "Checks.h"

#include "NumberText.h"

#include <algorithm>
#include <initializer_list>

namespace zorvik {

// Both limits are themselves allowed. RangeTip and the calculation note cut the unit from the
// label after its last ", ", so rewording a label affects them too. The minimum of 1 for
// CompensatorCount also keeps the span length from being divided by zero.
const std::array<FieldRule, kInputCount> kFieldRules = {{
    {InputField::SectionLength, "SectionLength", "EditX1", "Длина компенсируемого участка, м",
     "Длина компенсируемого участка", 1, 100},
    {InputField::ExpansionCoef, "ExpansionCoef", "EditX2", "Коэффициент линейного расширения, мм/м°C",
     "Коэффициент линейного расширения", 0.01, 0.3},
    // The caption keeps its long-standing spelling; users know the box by it.
    {InputField::OuterDiameter, "OuterDiameter", "EditX3", "Наружный диаметр трубопровода, мм",
     "Наружний даметр трубопровода", 16, 225},
    {InputField::MountTemp, "MountTemp", "EditX4", "Температура воздуха при монтаже, °C", "Температура воздуха", 0, 60},
    {InputField::FluidTemp, "FluidTemp", "EditX5", "Рабочая температура теплоносителя, °C", "Температура теплоносителя",
     0, 100},
    {InputField::CompensatorCount, "CompensatorCount", "EditX6", "Введите желаемое число компенсаторов",
     "Число компенсаторов", 1, 9999999},
    {InputField::FloorHeight, "FloorHeight", "EditX7", "Высота этажа, м", "Высота этажа", 1.5, 10},
    {InputField::FloorCount, "FloorCount", "EditX8", "Количество этажей", "Количество этажей", 1, 100},
    {InputField::HeaterHeight, "HeaterHeight", "EditX9", "Высота отопительного прибора, м",
     "Высота отопительного прибора", 0.2, 2},
}};

std::string RangeTip(const FieldRule& rule, char separator)
{
    std::string tip = "Допустимые значения: от " + FormatNumber(rule.minimum, separator) + " до " +
                      FormatNumber(rule.maximum, separator);
    const std::string_view label(rule.label);
    // MountTemp's tip ends in "от 0 до 60 °C"; a label without a unit, as FloorCount's, adds
    // nothing.
    if (const std::size_t comma = label.rfind(", "); comma != std::string_view::npos)
        tip.append(" ").append(label.substr(comma + 2));
    return tip;
}

std::optional<CheckMessage> CheckField(std::string_view editText, double& field, double minimum, double maximum,
                                       std::string_view caption)
{
    std::string text(editText);
    // Either decimal separator is accepted, whatever the display uses: "0,15" and "0.15" parse
    // alike.
    std::replace(text.begin(), text.end(), ',', '.');
    const ParsedNumber number = ParseNumber(text);
    if (!number.ok())
        return CheckMessage{std::string(caption), std::string(kWrongFormatMessage)};
    // Stored before the range checks, so an out-of-range number stays in the field, while
    // unreadable text leaves the old value. Comparing as double also lets a typed 0.01 meet the
    // minimum of 0.01, whose double lies slightly above the decimal.
    field = toDouble(number.value);
    if (field < minimum)
        return CheckMessage{std::string(caption), std::string(kBelowMinimumMessage)};
    if (field > maximum)
        return CheckMessage{std::string(caption), std::string(kAboveMaximumMessage)};
    return std::nullopt;
}

namespace {

// Runs the checks in order; the first failure ends the run and is recorded.
bool checkInOrder(ProjectData& data, const EditTexts& edits, std::initializer_list<InputField> fields,
                  GoStepOutcome& outcome)
{
    for (const InputField field : fields) {
        const FieldRule& rule = ruleFor(field);
        // The field is passed by reference and written by CheckField; fields after a failing one
        // are not read and keep their values.
        auto message = CheckField(edits[indexOf(field)], data.input(field), rule.minimum, rule.maximum, rule.caption);
        if (message) {
            outcome.failedField = field;
            outcome.message = std::move(message);
            return false;
        }
    }
    return true;
}

} // namespace

// The modes are tested separately, so with neither set nothing is checked and the outcome carries
// no message. The visibility of the section length is set only once that mode's fields have
// passed.
GoStepOutcome CheckSystemPage(ProjectData& data, const EditTexts& edits)
{
    GoStepOutcome outcome;
    if (data.RiserMode) {
        if (!checkInOrder(data, edits, {InputField::FloorHeight, InputField::FloorCount, InputField::HeaterHeight},
                          outcome))
            return outcome;
        outcome.sectionLengthVisible = false;
    }
    if (data.SectionMode) {
        if (!checkInOrder(data, edits, {InputField::CompensatorCount}, outcome))
            return outcome;
        outcome.sectionLengthVisible = true;
    }
    return outcome;
}

GoStepOutcome CheckSectionPage(ProjectData& data, const EditTexts& edits)
{
    GoStepOutcome outcome;
    if (data.SectionMode && !checkInOrder(data, edits, {InputField::SectionLength}, outcome))
        return outcome;
    // The return value is not needed, since a failure is already recorded in the outcome.
    checkInOrder(data, edits,
                 {InputField::ExpansionCoef, InputField::OuterDiameter, InputField::MountTemp, InputField::FluidTemp},
                 outcome);
    return outcome;
}

} // namespace zorvik
