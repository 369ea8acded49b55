#pragma once
// Events the framework delivers to the application's handlers, always on the main thread.

#include <string>

namespace zf {

// Handed along with a close request; cancelling it keeps the window open.
class CloseRequest {
  public:
    void prevent_close() { prevented_ = true; }
    bool prevented() const { return prevented_; }

  private:
    bool prevented_ = false;
};

struct WindowEvent {
    enum class Kind {
        CloseRequested,
        Destroyed,
        Resized,
        Moved,
        Focused,
        ScaleFactorChanged,
        DragDrop,
        ThemeChanged,
    };
    Kind kind;
    CloseRequest* close_request = nullptr;  // set only for CloseRequested
};

struct MenuEvent {
    std::string id;
};

enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Up, Down };

struct TrayIconEvent {
    enum class Kind { Click, DoubleClick, Enter, Move, Leave };
    Kind kind;
    MouseButton button = MouseButton::Left;  // meaningful for Click and DoubleClick
    ButtonState state = ButtonState::Up;     // meaningful for Click
};

// The operations an application can ask of a window.
enum class WindowMessage { Show, Hide, SetFocus, Unminimize };

}  // namespace zf
