/*
 * Holds the main window's layout as data, along with the spoken descriptions of its picture
 * buttons and the choice of font per control kind. TForm1::createControls() walks the control
 * table in order, so PageControl1 has to stay ahead of the rows placed on pages. Names are lookup
 * keys for the focus order, the click table and the field rules, and a renamed row must be renamed
 * there as well. Positions on a page count from the page's corner: a button at y = 152 on the
 * result page appears at 128 + 152 = 280 in the window.
 */
#include "WindowLayout.h"

namespace zorvik {

namespace {

using K = ControlKind;
using P = Place;
using F = InputField;

} // namespace

// clang-format off
const std::array<ControlRow, 45> kMainWindowControls = {{
    {.name = "Image1",       .kind = K::Picture,       .place = P::Window,      .x = 472, .y = 0,   .width = 355, .height = 122, .picture = Picture::Logo},
    {.name = "Image2",       .kind = K::Picture,       .place = P::Window,      .x = 8,   .y = 16,  .width = 452, .height = 94,  .picture = Picture::Title},
    {.name = "Image5",       .kind = K::Picture,       .place = P::Window,      .x = 304, .y = 552, .width = 247, .height = 38,  .picture = Picture::WebAddress},
    {.name = "PageControl1", .kind = K::PageArea,      .place = P::Window,      .x = -25, .y = 128, .width = 867, .height = 417},
    {.name = "Button_Go",    .kind = K::PushButton,    .place = P::Window,      .x = 696, .y = 552, .width = 131, .height = 33,  .text = "Вперед >>", .hidden = true},
    {.name = "Button_Back",  .kind = K::PushButton,    .place = P::Window,      .x = 8,   .y = 552, .width = 129, .height = 33,  .text = "<< Назад", .hidden = true},

    {.name = "Image3",       .kind = K::Picture,       .place = P::StartPage,   .x = 16,  .y = 0,   .width = 805, .height = 47,  .picture = Picture::Introduction},
    {.name = "Image4",       .kind = K::Picture,       .place = P::StartPage,   .x = 72,  .y = 48,  .width = 694, .height = 216, .picture = Picture::StepDiagram},
    {.name = "SpeedButton2", .kind = K::PictureButton, .place = P::StartPage,   .x = 112, .y = 280, .width = 113, .height = 121, .text = "НАЧАТЬ"},
    {.name = "SpeedButton1", .kind = K::PictureButton, .place = P::StartPage,   .x = 368, .y = 280, .width = 113, .height = 121, .text = "ОТКРЫТЬ"},
    {.name = "SpeedButton3", .kind = K::PictureButton, .place = P::StartPage,   .x = 624, .y = 280, .width = 113, .height = 121, .text = "ВЫХОД"},
    {.name = "SpeedButtonAlbum", .kind = K::SmallPictureButton, .place = P::StartPage, .x = 745, .y = 295, .width = 78, .height = 78, .text = "АЛЬБОМ"},

    {.name = "Image8",       .kind = K::Picture,       .place = P::SystemPage,  .x = 40,  .y = 72,  .width = 200, .height = 199, .picture = Picture::StepDisc1},
    {.name = "Label1",       .kind = K::Heading,       .place = P::SystemPage,  .x = 312, .y = 24,  .width = 432, .height = 32,  .text = "ВВЕДИТЕ ДАННЫЕ О СИСТЕМЕ"},
    {.name = "Label2",       .kind = K::Description,   .place = P::SystemPage,  .x = 312, .y = 72,  .width = 367, .height = 40,  .text = "Стояк однотрубной системы отопления с подключенными приборами", .wraps = true},
    {.name = "RadioButton1", .kind = K::RadioButton,   .place = P::SystemPage,  .x = 736, .y = 80,  .width = 17,  .height = 17},
    {.name = "Label3",       .kind = K::Caption,       .place = P::SystemPage,  .x = 312, .y = 128, .width = 144, .height = 20,  .field = F::FloorHeight},
    {.name = "EditX7",       .kind = K::Edit,          .place = P::SystemPage,  .x = 736, .y = 120, .width = 81,  .height = 28,  .field = F::FloorHeight},
    {.name = "Label4",       .kind = K::Caption,       .place = P::SystemPage,  .x = 312, .y = 160, .width = 169, .height = 20,  .field = F::FloorCount},
    {.name = "EditX8",       .kind = K::Edit,          .place = P::SystemPage,  .x = 736, .y = 152, .width = 81,  .height = 28,  .field = F::FloorCount},
    {.name = "Label5",       .kind = K::Caption,       .place = P::SystemPage,  .x = 312, .y = 192, .width = 301, .height = 20,  .field = F::HeaterHeight},
    {.name = "EditX9",       .kind = K::Edit,          .place = P::SystemPage,  .x = 736, .y = 184, .width = 81,  .height = 28,  .field = F::HeaterHeight},
    {.name = "Label6",       .kind = K::Description,   .place = P::SystemPage,  .x = 312, .y = 232, .width = 373, .height = 80,  .text = "Любые участки трубопроводов ХВС, ГВС. Отопление (стояки двухтрубных систем, подающие стояки, горизонтальные трубопроводы)", .wraps = true},
    {.name = "RadioButton2", .kind = K::RadioButton,   .place = P::SystemPage,  .x = 736, .y = 232, .width = 17,  .height = 17},
    {.name = "Label7",       .kind = K::Caption,       .place = P::SystemPage,  .x = 312, .y = 336, .width = 360, .height = 20,  .field = F::CompensatorCount},
    {.name = "EditX6",       .kind = K::Edit,          .place = P::SystemPage,  .x = 736, .y = 336, .width = 81,  .height = 28,  .field = F::CompensatorCount, .hidden = true},

    {.name = "Image7",       .kind = K::Picture,       .place = P::SectionPage, .x = 40,  .y = 72,  .width = 200, .height = 199, .picture = Picture::StepDisc2},
    {.name = "Label8",       .kind = K::Heading,       .place = P::SectionPage, .x = 312, .y = 24,  .width = 401, .height = 65,  .text = "ВВЕДИТЕ ДАННЫЕ ОБ УЧАСТКЕ ТРУБОПРОВОДА", .wraps = true},
    {.name = "Label10",      .kind = K::Caption,       .place = P::SectionPage, .x = 312, .y = 120, .width = 314, .height = 20,  .field = F::SectionLength},
    {.name = "EditX1",       .kind = K::Edit,          .place = P::SectionPage, .x = 736, .y = 112, .width = 81,  .height = 28,  .field = F::SectionLength},
    {.name = "Label11",      .kind = K::Caption,       .place = P::SectionPage, .x = 312, .y = 152, .width = 411, .height = 20,  .field = F::ExpansionCoef},
    {.name = "EditX2",       .kind = K::Edit,          .place = P::SectionPage, .x = 736, .y = 144, .width = 81,  .height = 28,  .field = F::ExpansionCoef},
    {.name = "Label13",      .kind = K::Hint,          .place = P::SectionPage, .x = 312, .y = 176, .width = 396, .height = 13,  .text = "Коэффициент линейного расширения для труб PN20: 0,150 мм/м°C"},
    {.name = "Label14",      .kind = K::Hint,          .place = P::SectionPage, .x = 312, .y = 192, .width = 388, .height = 13,  .text = "Коэффициент линейного расширения для труб FRP: 0,035 мм/м°C"},
    {.name = "Label12",      .kind = K::Caption,       .place = P::SectionPage, .x = 312, .y = 216, .width = 337, .height = 20,  .field = F::OuterDiameter},
    {.name = "EditX3",       .kind = K::Edit,          .place = P::SectionPage, .x = 736, .y = 208, .width = 81,  .height = 28,  .field = F::OuterDiameter},
    {.name = "Label15",      .kind = K::Caption,       .place = P::SectionPage, .x = 312, .y = 248, .width = 341, .height = 20,  .field = F::MountTemp},
    {.name = "EditX4",       .kind = K::Edit,          .place = P::SectionPage, .x = 736, .y = 240, .width = 81,  .height = 28,  .field = F::MountTemp},
    {.name = "Label16",      .kind = K::Caption,       .place = P::SectionPage, .x = 312, .y = 280, .width = 356, .height = 20,  .field = F::FluidTemp},
    {.name = "EditX5",       .kind = K::Edit,          .place = P::SectionPage, .x = 736, .y = 272, .width = 81,  .height = 28,  .field = F::FluidTemp},

    {.name = "Image6",       .kind = K::Picture,       .place = P::ResultPage,  .x = 40,  .y = 72,  .width = 200, .height = 199, .picture = Picture::StepDisc3},
    {.name = "Label9",       .kind = K::Heading,       .place = P::ResultPage,  .x = 312, .y = 24,  .width = 489, .height = 41,  .text = "РАСЧЕТ ПРОИЗВЕДЕН УСПЕШНО", .wraps = true},
    {.name = "SpeedButton5", .kind = K::PictureButton, .place = P::ResultPage,  .x = 336, .y = 152, .width = 113, .height = 121, .text = "ПЕЧАТЬ"},
    {.name = "SpeedButton6", .kind = K::PictureButton, .place = P::ResultPage,  .x = 488, .y = 152, .width = 113, .height = 121, .text = "СОХРАНИТЬ"},
    {.name = "SpeedButton4", .kind = K::PictureButton, .place = P::ResultPage,  .x = 632, .y = 152, .width = 113, .height = 121, .text = "ВЫХОД"},
}};
// clang-format on

const std::array<ButtonDescription, 7> kButtonDescriptions = {{
    {"SpeedButton2", "Начать новый расчет"},
    {"SpeedButton1", "Открыть сохраненный проект"},
    {"SpeedButton3", "Закрыть программу"},
    {"SpeedButtonAlbum", "Альбом объекта: сводка, листы и записки всех проектов папки"},
    {"SpeedButton5", "Показать лист результатов для печати"},
    {"SpeedButton6", "Сохранить проект и лист результатов"},
    {"SpeedButton4", "Закрыть программу"},
}};

// Decides the font by kind alone, so two rows of one kind cannot differ. createLabel() asks it for
// the four label kinds. Edits get kEditFont directly in createControl(), so a different edit font
// returned here would not reach them; both places have to change together. The sizes in the table
// are fixed numbers that do not follow the font, so a larger face has to be checked against the
// rows that use it.
FontChoice fontFor(ControlKind kind)
{
    switch (kind) {
    // A one-line heading such as Label1 grows past its 432 pixels when the text needs more. Label8
    // and Label9 wrap and keep their table size, 65 and 41 pixels high, so a larger font there can
    // cut off lines.
    case ControlKind::Heading: return kHeadingFont;
    // Captions share the font of descriptions and stand to the left of the edits, which start at x
    // = 736. The longest one in the table, Label11, ends at 312 + 411 = 723. As one-line labels
    // widen to fit their text, a font that makes it wider than 424 pixels would push it into its
    // edit.
    case ControlKind::Caption:
    case ControlKind::Description: return kCaptionFont;
    // The two hints sit close together: Label13 covers y = 176 to 189 and Label14 begins at 192. A
    // taller font has only those 3 pixels to spare before the text is cut or the rows need moving.
    case ControlKind::Hint: return kHintFont;
    // Edits are 28 pixels high and 32 apart, for instance at y = 120, 152 and 184, so the font has
    // to fit that height with the frame around it.
    case ControlKind::Edit: return kEditFont;
    // Buttons, radio buttons, pictures and the page area end here. A kind added to the enum
    // without a case of its own also gets the window font, and because of the default the compiler
    // will not warn about it.
    default: return kWindowFont;
    }
}

} // namespace zorvik
