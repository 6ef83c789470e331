// Input for tests: host events injected into the headless backend at screen coordinates, each
// followed by running the queue until it is idle.
#include "core/clock.h"
#include "core/screen.h"
#include "host/headless/headless.h"
#include "testing/testing.h"
#include "user/user.h"

namespace plat::testing {

namespace {

using host::InputEvent;

constexpr uint32_t kEventSpacingMs = 10;
static_assert(kPauseMs > user::kDoubleClickTime, "a Pause must part two clicks");
// From one Click's press to the next one's lie three events (release, move, press), so 30 ms must
// still count as a double click.
static_assert(3 * kEventSpacingMs <= user::kDoubleClickTime, "two Clicks in a row must be a double click");

InputEvent::Button ButtonOf(int button) {
    switch (button) {
        case 2: return InputEvent::Button::Right;
        case 3: return InputEvent::Button::Middle;
        default: return InputEvent::Button::Left;
    }
}

void Send(InputEvent e) {
    // The clock moves before the stamp is taken, so each event is 10 ms later than the one sent
    // before it, even when several are queued without running.
    clock::Advance(kEventSpacingMs);
    e.time = clock::Now();
    host::CurrentHeadless()->Inject(e);
}

void Mouse(InputEvent::Type type, int x, int y, int button) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    // A move carries no button, whatever the caller passed.
    e.button = type == InputEvent::Type::MouseMove ? InputEvent::Button::None : ButtonOf(button);
    Send(e);
}

void Key(InputEvent::Type type, int vk) {
    InputEvent e;
    e.type = type;
    e.vk = vk;
    Send(e);
}

// Holds the one step that SetMessageStep writes and RunUntilIdle reads; null means every message
// goes straight to translation and dispatch.
MessageStep& ProgramStep() {
    static MessageStep step = nullptr;
    return step;
}

}  // namespace

void SetMessageStep(MessageStep step) { ProgramStep() = step; }

void RunUntilIdle() {
    MSG msg;
    // Messages that a handler posts while being dispatched are picked up by the same loop.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the program's own loop (or the test) to find.
            PostQuitMessage(int(msg.wParam));
            // Going on instead would fetch the quit message just posted again, without end.
            return;
        }
        // A nonzero answer means the step has used up the message, so it is neither translated nor
        // dispatched.
        if (ProgramStep() && ProgramStep()(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void MouseMove(int x, int y) {
    Mouse(InputEvent::Type::MouseMove, x, y, 0);
    RunUntilIdle();
}

void MouseDown(int x, int y, int button) {
    Mouse(InputEvent::Type::MouseMove, x, y, 0);
    Mouse(InputEvent::Type::ButtonDown, x, y, button);
    RunUntilIdle();
}

// Unlike MouseDown, sends no move first: the release itself carries the position.
void MouseUp(int x, int y, int button) {
    Mouse(InputEvent::Type::ButtonUp, x, y, button);
    RunUntilIdle();
}

// All three events are queued before anything runs, so a loop that starts inside the press finds
// the release waiting.
void Click(int x, int y, int button) {
    Mouse(InputEvent::Type::MouseMove, x, y, 0);
    Mouse(InputEvent::Type::ButtonDown, x, y, button);
    Mouse(InputEvent::Type::ButtonUp, x, y, button);
    RunUntilIdle();
}

void DoubleClick(int x, int y, int button) {
    Mouse(InputEvent::Type::MouseMove, x, y, 0);
    Mouse(InputEvent::Type::ButtonDown, x, y, button);
    Mouse(InputEvent::Type::ButtonUp, x, y, button);
    Mouse(InputEvent::Type::ButtonDown, x, y, button);
    Mouse(InputEvent::Type::ButtonUp, x, y, button);
    RunUntilIdle();
}

void KeyDown(int vk) {
    Key(InputEvent::Type::KeyDown, vk);
    RunUntilIdle();
}

void KeyUp(int vk) {
    Key(InputEvent::Type::KeyUp, vk);
    RunUntilIdle();
}

void KeyPress(int vk) {
    Key(InputEvent::Type::KeyDown, vk);
    Key(InputEvent::Type::KeyUp, vk);
    RunUntilIdle();
}

void Wheel(int x, int y, int notches) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.x = x;
    e.y = y;
    e.wheel = notches;
    Send(e);
    RunUntilIdle();
}

// Only button events carry a button, so the default of 1 does no harm for other types. Nothing
// runs here; the caller runs the queue afterwards.
void Queue(InputEvent::Type type, int x, int y, int button, int vk) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.vk = vk;
    bool isMouseButton = type == InputEvent::Type::ButtonDown || type == InputEvent::Type::ButtonUp;
    e.button = isMouseButton ? ButtonOf(button) : InputEvent::Button::None;
    Send(e);
}

void QueueFlick(int fromX, int fromY, int toX, int toY, int motions) {
    Queue(InputEvent::Type::MouseMove, fromX, fromY);
    Queue(InputEvent::Type::ButtonDown, fromX, fromY);
    // Counts from 1 because the press already stands at the start, and multiplies before dividing
    // so that the last move lands exactly on the target: 0 to 10 in 4 motions gives 2, 5, 7, 10.
    for (int i = 1; i <= motions; ++i)
        Queue(InputEvent::Type::MouseMove, fromX + (toX - fromX) * i / motions,
              fromY + (toY - fromY) * i / motions);
    Queue(InputEvent::Type::ButtonUp, toX, toY);
}

void Pause(uint32_t ms) {
    // Advances first, so that the run below finds the timers that fell due meanwhile.
    clock::Advance(ms);
    RunUntilIdle();
}

void HostQuit() {
    InputEvent e;
    e.type = InputEvent::Type::Quit;
    Send(e);
    RunUntilIdle();
}

void QueueHostFocusAway() {
    InputEvent e;
    e.type = InputEvent::Type::FocusLost;
    Send(e);
    // Comes after the event is stamped, so that by the time a loop takes it, the loss is already
    // kHostFocusMoveMs old.
    clock::Advance(user::kHostFocusMoveMs);
}

void HostFocusAway() {
    QueueHostFocusAway();
    RunUntilIdle();
}

void HostFocusBack() {
    InputEvent e;
    e.type = InputEvent::Type::FocusGained;
    Send(e);
    RunUntilIdle();
}

const Surface& Screen() {
    if (!screen::Seamless()) return screen::Pixels();
    // The backend's picture is only as recent as the last present, so changes are presented before
    // it is read.
    user::PresentToHost();
    return host::CurrentHeadless()->Presented();
}

// The top byte is masked off, so results compare directly with plain 24-bit colours.
Pixel ScreenPixel(int x, int y) { return Screen().At(x, y) & 0xFFFFFF; }

}  // namespace plat::testing
