#pragma once
// The data every screen is written in: window blocks and control tables.
// Nothing here includes Qt, so tables compile and can be checked without widgets.

#include <cstdint>
#include <span>
#include <type_traits>

namespace vs {

class Screen;

// 1440 twips to the inch; at 96 dpi 15 twips make one pixel.
inline constexpr int TwipsPerPixel = 15;
constexpr int himetricToTwips(int himetric) { return (himetric * 1440 + 1270) / 2540; }
constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

enum class Kind { Button, Label, TextBox, Picture, PictureBox, TabControl, StatusBar, Hyperlink, ListBox };

// Windowed kinds always lie above labels and pictures of the same parent.
constexpr bool isWindowed(Kind k) { return k != Kind::Label && k != Kind::Picture; }

enum class Role {
    MenuText,
    ButtonText,
    HighlightText,
    WindowBackground,
    WindowFrame,
    CaptionText,
    ButtonFace,
    WindowText
};

struct Colour {
    enum class Type : std::uint8_t { KindDefault, OfRole, Fixed } type = Type::KindDefault;
    Role role = Role::MenuText;
    std::uint32_t rgb = 0;
};
constexpr Colour role(Role r) { return {Colour::Type::OfRole, r, 0}; }
constexpr Colour fixed(std::uint32_t rgb) { return {Colour::Type::Fixed, Role::MenuText, rgb}; }
inline constexpr Colour Black = fixed(0x000000);
inline constexpr Colour White = fixed(0xFFFFFF);
inline constexpr Colour MenuText = role(Role::MenuText);
inline constexpr Colour ButtonText = role(Role::ButtonText);
inline constexpr Colour HighlightText = role(Role::HighlightText);
inline constexpr Colour WindowBackground = role(Role::WindowBackground);
inline constexpr Colour WindowFrame = role(Role::WindowFrame);
inline constexpr Colour CaptionText = role(Role::CaptionText);
inline constexpr Colour ButtonFace = role(Role::ButtonFace);
inline constexpr Colour WindowText = role(Role::WindowText);

// The standard value of each role, used where the desktop offers no colour scheme.
constexpr std::uint32_t standardValue(Role r) {
    switch (r) {
    case Role::HighlightText:
    case Role::WindowBackground:
    case Role::CaptionText:
        return 0xFFFFFF;
    case Role::ButtonFace:
        return 0xC0C0C0;
    default:
        return 0x000000;
    }
}

struct Colours {
    Colour back{};
    Colour fore{};
};

// A font as the tables name it; size in hundredths of a point.
struct Font {
    const char *family = nullptr; // nullptr: the kind's default font
    int centipoints = 0;
    bool bold = false;
    // Four pixels to three points at 96 dpi.
    constexpr int pixelSize() const { return (centipoints * 4 + 150) / 300; }
};
inline constexpr const char *FontFamilies[] = {"LCD", "LCD2", "MS Sans Serif"}; // every family named
constexpr Font LCD(double points) { return {FontFamilies[0], int(points * 100 + 0.5), true}; }
constexpr Font LCD2(double points) { return {FontFamilies[1], int(points * 100 + 0.5), true}; }
constexpr Font MSSansSerif(double points, bool bold = false) {
    return {FontFamilies[2], int(points * 100 + 0.5), bold};
}
inline constexpr Font DefaultFont = {FontFamilies[2], 825, false};

// What a row's Text column holds.
struct Content {
    enum class Type : std::uint8_t { None, Caption, TextAsset, PictureAsset } type = Type::None;
    const char *value = nullptr;
};
constexpr Content caption(const char *s) { return {Content::Type::Caption, s}; }
constexpr Content textAsset(const char *id) { return {Content::Type::TextAsset, id}; }
constexpr Content picture(const char *id) { return {Content::Type::PictureAsset, id}; }

// What a handler is told. Coordinates are twips relative to the control.
struct Event {
    int index = -1; // control array index, -1 outside an array
    int button = 0; // 1 left, 2 right, 4 middle
    int shift = 0;  // 1 shift, 2 ctrl, 4 alt
    float x = 0, y = 0;
};
using Handler = void (*)(Screen &, const Event &);

// The argument lists a handler may have; a row's kind says which of them it calls.
enum class Shape : std::uint8_t {
    None,
    Plain,     // f()
    Index,     // f(int index)
    Mouse,     // f(int button, int shift, float x, float y)
    IndexMouse // f(int index, int button, int shift, float x, float y)
};

// A handler as a table holds it: what to call, and the argument list it was written with.
struct Bound {
    Handler call = nullptr;
    Shape shape = Shape::None;
    constexpr operator Handler() const { return call; }
};

namespace detail {
template <class> struct HandlerOf { static constexpr Shape shape = Shape::None; };
template <class C> struct HandlerOf<void (C::*)()> {
    using type = C;
    static constexpr Shape shape = Shape::Plain;
};
template <class C> struct HandlerOf<void (C::*)(int)> {
    using type = C;
    static constexpr Shape shape = Shape::Index;
};
template <class C> struct HandlerOf<void (C::*)(int, int, float, float)> {
    using type = C;
    static constexpr Shape shape = Shape::Mouse;
};
template <class C> struct HandlerOf<void (C::*)(int, int, int, float, float)> {
    using type = C;
    static constexpr Shape shape = Shape::IndexMouse;
};
} // namespace detail

// Binds a handler by member-function pointer, so a misspelt name fails to compile. The argument
// list must be one of the shapes exactly: a near one (a double for the index) is not converted.
template <auto F> constexpr Bound on() {
    using Of = detail::HandlerOf<decltype(F)>;
    static_assert(Of::shape != Shape::None,
                  "a handler is void f(), f(int index), f(int button, int shift, float x, float y) or "
                  "f(int index, int button, int shift, float x, float y)");
    if constexpr (Of::shape == Shape::None) {
        return {};
    } else {
        using S = typename Of::type;
        return {[](Screen &screen, const Event &e) {
                    S &s = static_cast<S &>(screen);
                    if constexpr (Of::shape == Shape::Plain)
                        (s.*F)();
                    else if constexpr (Of::shape == Shape::Index)
                        (s.*F)(e.index);
                    else if constexpr (Of::shape == Shape::Mouse)
                        (s.*F)(e.button, e.shift, e.x, e.y);
                    else
                        (s.*F)(e.index, e.button, e.shift, e.x, e.y);
                },
                Of::shape};
    }
}

// What a placed hyperlink shows and opens; a missing text or address is the control's default.
struct Link {
    const char *text = nullptr;
    const char *url = nullptr;
    bool showToolTip = false;
};

enum class PanelKind { Text, Time, Date };
struct Panel {
    PanelKind kind;
    int width;    // twips
    int minWidth; // twips
    const char *text = nullptr;
};

// What a screen reader calls a control that shows no caption of its own: the row whose text heads it
// on screen, or, where nothing heads it, a few words on what it holds.
struct Heading {
    enum class Type : std::uint8_t { None, Row, Words } type = Type::None;
    const char *value = nullptr;
};
constexpr Heading headedBy(const char *row) { return {Heading::Type::Row, row}; }
constexpr Heading spokenAs(const char *words) { return {Heading::Type::Words, words}; }

struct ControlRecord {
    const char *name;
    int index = -1; // member of a control array when >= 0
    Kind kind;
    int left = 0, top = 0, width = 0, height = 0;
    Content text{};
    Font font{};
    Colours colours{};
    bool visible = true;
    int tabIndex = -1;
    const char *parent = nullptr; // a container's name; nullptr: the screen
    int page = -1;                // tab page of a TabControl parent
    bool alignRight = false;
    bool multiLine = false, vScroll = false, readOnly = false; // TextBox
    const char *toolTip = nullptr;
    Bound click{};     // Button; ListBox: a row chosen (Enter or a double click), its number as the index
    Bound change{};    // TextBox: its text changed
    Bound mouseMove{}; // Label, Picture
    Bound mouseDown{}; // Label, Picture
    Link link{};       // Hyperlink
    std::span<const Panel> panels{};     // StatusBar
    std::span<const char *const> tabs{}; // TabControl page captions
    int tabHeight = 0;                   // TabControl, in HIMETRIC (hundredths of a millimetre)
    Heading heading{};                   // any kind
    const char *hoverKey = nullptr;      // hover zone: the key that does what pointing at it does
};

struct MenuRecord {
    const char *name;
    const char *caption; // "-" is a separator
    const char *shortcut = nullptr;
    Bound click{};
};

struct MenuBar {
    const char *name = nullptr;
    const char *caption = nullptr;
    std::span<const MenuRecord> entries{};
};

enum class Border { FixedDialog, None };

struct WindowBlock {
    const char *caption;
    int clientWidth, clientHeight; // twips, below the menu bar
    Border border = Border::FixedDialog;
    bool minimizeButton = false;
    bool taskBar = false;
    Colour background = MenuText;
    MenuBar menu{};
    const char *spokenAs = nullptr; // what a screen reader calls a window whose caption is never seen
};

} // namespace vs
