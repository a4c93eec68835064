#pragma once

#include "Fonts.h"
#include "ProjectData.h"

#include <array>
#include <optional>
#include <utility>

namespace zorvik {

// The four pages of the wizard, by their index in the page area.
enum class Page { Start = 0, System = 1, Section = 2, Result = 3 };
inline constexpr int kPageCount = 4;
inline constexpr std::array<const char*, kPageCount> kPageNames = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};

// Where a control sits: on the window itself or on one of the pages.
enum class Place { Window, StartPage, SystemPage, SectionPage, ResultPage };

enum class ControlKind {
    Picture,       // takes exactly the size of its picture
    PageArea,      // the pages, one at a time, without tabs
    PushButton,    // the navigation buttons
    PictureButton, // flat, a red disc glyph, mouse only
    SmallPictureButton, // flat, a smaller blue disc glyph, mouse only
    Heading,       // "Verdana" 27 px
    Caption,       // "Verdana" 17 px, black: the label beside an edit
    Description,   // "Verdana" 17 px, black: what a radio button chooses
    Hint,          // "Verdana" 11 px, dark grey
    Edit,          // "MS Sans Serif" 17 px
    RadioButton,
};

enum class Picture { None, Logo, Title, WebAddress, Introduction, StepDiagram, StepDisc1, StepDisc2, StepDisc3 };

// One control of the main window, in creation order. Positions on a page are
// relative to the page's top-left corner, which lies at the window's left edge.
struct ControlRow {
    const char* name;
    ControlKind kind;
    Place place;
    int x;
    int y;
    int width;
    int height;
    const char* text = nullptr; // label text, button text or the glyph's word
    Picture picture = Picture::None;
    // An edit's input, or the input a caption labels (its text is the field's label).
    std::optional<InputField> field = std::nullopt;
    bool wraps = false;
    bool hidden = false;
};

extern const std::array<ControlRow, 45> kMainWindowControls;

// The keyboard focus order: the system page's controls, the section page's,
// then "Вперед >>" and "<< Назад". Hidden controls are passed over, so each page
// meets only its own.
inline constexpr std::array<const char*, 13> kFocusOrder = {
    "RadioButton1", "RadioButton2", "EditX7", "EditX8", "EditX9",    "EditX6",      "EditX1",
    "EditX2",       "EditX3",       "EditX4", "EditX5", "Button_Go", "Button_Back",
};

// What a screen reader says of a picture button beside the word on its face.
struct ButtonDescription {
    const char* control;
    const char* description;
};
extern const std::array<ButtonDescription, 7> kButtonDescriptions;

// The keys that click a button where it is shown and enabled; a screen reader
// names them after the button's description.
struct ButtonShortcut {
    const char* control;
    const char* keys; // in Qt's portable form
};
inline constexpr std::array<ButtonShortcut, 8> kButtonShortcuts = {{
    {"SpeedButton2", "Ctrl+N"},
    {"SpeedButtonAlbum", "Ctrl+B"},
    {"SpeedButton1", "Ctrl+O"},
    {"SpeedButton3", "Ctrl+Q"},
    {"SpeedButton5", "Ctrl+P"},
    {"SpeedButton6", "Ctrl+S"},
    {"SpeedButton4", "Ctrl+Q"},
    {"Button_Back", "Alt+Left"},
}};

// Each mode button and the label that describes its mode, which names it.
inline constexpr std::array<std::pair<const char*, const char*>, 2> kModeDescriptions = {{
    {"RadioButton1", "Label2"},
    {"RadioButton2", "Label6"},
}};

// The window's client area and where the page area shows its pages.
inline constexpr int kClientWidth = 831;
inline constexpr int kClientHeight = 595;
inline constexpr int kPageTop = 128;
inline constexpr int kPageBottom = 545;
inline constexpr int kFirstLeft = 292;
inline constexpr int kFirstTop = 213;

// The font of a kind of control; the window's font for kinds without their own.
FontChoice fontFor(ControlKind kind);

} // namespace zorvik
