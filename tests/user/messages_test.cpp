// The queue: order of retrieval, sent and posted messages, dead and stale windows, quitting,
// timers, classes and window data.
#include <cstring>

#include "core/clock.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;
using user_test::Lines;
using user_test::Num;

// Checks the message queue and the window bookkeeping around it: what order messages come out in,
// what happens to handles whose window is gone, how a loop ends, and what classes and windows
// store. Tests either run the harness's RunUntilIdle or pump the queue by hand when the exact
// sequence or the quit message matters. Spy windows record their messages, and Take removes what
// it returns, so a later Take sees only newer ones. Special window procedures stand in where a
// window must destroy itself or refuse creation. Timers follow the platform clock, which the tests
// advance themselves.
class MessagesTest : public PlatformTest {};

TEST_F(MessagesTest, RetrievesPostedThenInputThenTimerThenPaint) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    RunUntilIdle();
    spy.Clear();
    // The sources are made ready in nearly the reverse of the expected order, with the posted
    // message last, so the result shows priority and not order of arrival.
    SetTimer(w, 7, 5, nullptr);
    plat::clock::Advance(10);
    InvalidateRect(w, nullptr, TRUE);
    plat::host::InputEvent key;
    key.type = plat::host::InputEvent::Type::KeyDown;
    key.vk = VK_F5;
    plat::host::CurrentHeadless()->Inject(key);
    PostMessage(w, WM_USER + 1, 1, 2);

    std::vector<UINT> order;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // The timer repeats every 5 ms; killing it at its first message keeps it from appearing in
        // the list again.
        if (msg.message == WM_TIMER) KillTimer(w, 7);
        // Dispatching matters for WM_PAINT too: it stays pending until the window is validated,
        // and the loop would not run dry without that.
        DispatchMessage(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_KEYDOWN, WM_TIMER, WM_PAINT}));
}

TEST_F(MessagesTest, SendRunsAtOnceAndPostWaitsForTheLoop) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP, 0, 0, 10, 10);
    spy.Clear();
    SendMessage(w, WM_USER, 3, 4);
    EXPECT_EQ(spy.Take({WM_USER, WM_USER + 1}), Lines{"WM_USER 3 4"});
    EXPECT_TRUE(PostMessage(w, WM_USER + 1, 5, 6));
    // The post has only queued the message; the window procedure sees it once RunUntilIdle
    // dispatches it.
    EXPECT_TRUE(spy.Take({WM_USER, WM_USER + 1}).empty());
    RunUntilIdle();
    EXPECT_EQ(spy.Take({WM_USER + 1}), Lines{"0x0401 5 6"});
}

// A window procedure that destroys its own window while handling a message and then keeps
// touching it through the API: every call must fail cleanly.
LRESULT CALLBACK SelfDestroying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        DestroyWindow(hwnd);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 0);
        EXPECT_FALSE(PostMessage(hwnd, WM_USER + 1, 0, 0));
        SetWindowText(hwnd, "gone");
        // Starts with nonzero values, so that the zero checked below must have been written by the
        // call on the dead window.
        RECT r{1, 2, 3, 4};
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.right, 0);
        // The result must still reach the sender although the window it was sent to no longer
        // exists.
        return 42;
    }
    if (message == WM_USER + 1) ADD_FAILURE() << "a dead window received a message";
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessagesTest, WindowDestroyedInsideItsOwnMessageIsDeadButSafe) {
    WNDCLASS wc{};
    wc.lpfnWndProc = SelfDestroying;
    wc.lpszClassName = "SelfDestroying";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindow("SelfDestroying", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    // Queued before the window dies, so it is still waiting when the WM_USER below destroys its
    // target.
    PostMessage(w, WM_USER + 1, 0, 0);
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 42);
    RunUntilIdle();  // the posted message was discarded with the window
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessagesTest, StaleAndWrongHandlesFail) {
    Spy spy;
    HWND w = spy.Create("x", WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(DestroyWindow(w));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // Three kinds of bad handle: null, a window already destroyed, and a live object that is a
    // brush and not a window.
    for (HWND h : {HWND(0), w, HWND(brush)}) {
        SCOPED_TRACE(h);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 5, 5, TRUE));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetWindowWord(h, GWW_ID), 0);
        // Null is left out because GetDC(0) is a valid request for the screen's DC.
        if (h != 0) {
            EXPECT_EQ(GetDC(h), 0);
        }
        EXPECT_EQ(SetFocus(h), 0);
        EXPECT_FALSE(EnableWindow(h, FALSE));
    }
    DeleteObject(brush);
}

TEST_F(MessagesTest, CreateFailsWhenWmCreateReturnsMinusOne) {
    // Static because a lambda used as a window procedure cannot capture locals; the separate reset
    // keeps a repeated run from starting at the old count.
    static int destroyed = 0;
    destroyed = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CREATE) return -1;
        if (m == WM_NCDESTROY) ++destroyed;
        return DefWindowProc(h, m, wp, lp);
    };
    wc.lpszClassName = "Refuses";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_EQ(CreateWindow("Refuses", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // The half-made window is still torn down, and exactly once, before CreateWindow returns null.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(MessagesTest, DestroyOrderParentFirstThenChildrenFirst) {
    Spy spy;
    HWND top = spy.Create("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = spy.Create("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    spy.Create("grandchild", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, child);
    spy.Create("owned", WS_POPUP, 0, 0, 20, 20, top);
    RunUntilIdle();
    spy.Clear();
    DestroyWindow(top);
    // The owned popup goes completely first. Then WM_DESTROY runs down the tree from top to
    // grandchild, and WM_NCDESTROY comes back up, so a parent outlives its children.
    EXPECT_EQ(spy.Take({WM_DESTROY, WM_NCDESTROY}),
              (Lines{"owned: WM_DESTROY 0 0", "owned: WM_NCDESTROY 0 0", "top: WM_DESTROY 0 0",
                     "child: WM_DESTROY 0 0", "grandchild: WM_DESTROY 0 0",
                     "grandchild: WM_NCDESTROY 0 0", "child: WM_NCDESTROY 0 0",
                     "top: WM_NCDESTROY 0 0"}));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(MessagesTest, LastTopLevelWindowGoneEndsTheLoop) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    RunUntilIdle();
    DestroyWindow(w);
    MSG msg;
    int dispatched = 0;
    // The limit of ten keeps a missing WM_QUIT from looping for good on messages that keep coming;
    // the last check proves that the quit and not the limit ended the loop.
    while (GetMessage(&msg, 0, 0, 0) && dispatched < 10) {
        DispatchMessage(&msg);  // the desktop repaints what the window covered
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0);
    EXPECT_LT(dispatched, 10);
}

TEST_F(MessagesTest, PostQuitMessageGivesItsCodeAfterPostedMessages) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP, 0, 0, 10, 10);
    PostQuitMessage(3);
    // Posted after the quit request, yet retrieved before it: WM_QUIT is held back until the
    // posted messages are gone.
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessagesTest, HostQuitClosesEveryTopLevelWindow) {
    Spy spy;
    HWND a = spy.Create("a", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND b = spy.Create("b", WS_POPUP | WS_VISIBLE, 20, 0, 10, 10);
    RunUntilIdle();
    spy.Clear();
    HostQuit();
    // The window created last is closed first, and both have had their WM_CLOSE by the time
    // HostQuit returns, without a further run of the loop.
    EXPECT_EQ(spy.Take({WM_CLOSE}), (Lines{"b: WM_CLOSE 0 0", "a: WM_CLOSE 0 0"}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
}

// Global because the timer procedure gets no pointer to the test's data; the test sets it to zero
// before starting the timer.
int timerCalls = 0;
void CALLBACK CountTimer(HWND, UINT message, UINT id, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    ++timerCalls;
}

TEST_F(MessagesTest, TimersFallDueOnTheClockAndCallTheirProcedure) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP, 0, 0, 10, 10);
    spy.Clear();
    SetTimer(w, 9, 100, nullptr);
    timerCalls = 0;
    // Without a window the passed id is not used: the call makes up a nonzero one and returns it.
    UINT id = SetTimer(0, 0, 50, CountTimer);
    EXPECT_NE(id, 0);
    Pause(40);
    EXPECT_TRUE(spy.Take({WM_TIMER}).empty());
    EXPECT_EQ(timerCalls, 0);
    // The clock now stands 110 ms after the start, past the 100 ms timer and past two periods of
    // the 50 ms one, which still calls only once.
    Pause(70);  // both due; a late timer is delivered once
    EXPECT_EQ(spy.Take({WM_TIMER}), Lines{"WM_TIMER 9 0"});
    EXPECT_EQ(timerCalls, 1);
    EXPECT_TRUE(KillTimer(w, 9));
    EXPECT_FALSE(KillTimer(w, 9));
    Pause(200);
    EXPECT_TRUE(spy.Take({WM_TIMER}).empty());
    // The 200 ms pause spans four periods of the 50 ms timer but adds a single call, since missed
    // periods are not made up.
    EXPECT_EQ(timerCalls, 2);
}

TEST_F(MessagesTest, ClassesAreNamedWithoutRegardToCase) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "MyClass";
    wc.cbWndExtra = 4;
    wc.cbClsExtra = 2;
    ASSERT_TRUE(RegisterClass(&wc));
    wc.lpszClassName = "MYCLASS";
    EXPECT_FALSE(RegisterClass(&wc));
    HWND w = CreateWindow("myclass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0);
    char name[4];
    // The size includes the terminator, so four bytes hold three characters; the name comes back
    // as it was registered, not as CreateWindow spelled it.
    EXPECT_EQ(GetClassName(w, name, sizeof name), 3);
    EXPECT_STREQ(name, "MyC");
    EXPECT_FALSE(UnregisterClass("MyClass", 0));  // still in use
    // Returns the previous word, which is zero because the extra bytes start out cleared.
    EXPECT_EQ(SetClassWord(w, 0, 0x1234), 0);
    EXPECT_EQ(GetClassWord(w, 0), 0x1234);
    EXPECT_EQ(GetClassWord(w, 1), 0);  // past the extra bytes
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("myCLASS", 0));
}

TEST_F(MessagesTest, WindowWordsAndText) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Words";
    wc.cbWndExtra = 4;
    RegisterClass(&wc);
    HWND top = CreateWindow("Words", "Title text", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // For a child window the menu argument is its id, here 77, which the lookups below read back.
    HWND child = CreateWindow("Words", "", WS_CHILD, 0, 0, 5, 5, top, HMENU(77), HINSTANCE(0), nullptr);
    EXPECT_EQ(GetWindowWord(child, 0), 0);
    // Offset 2 is the last at which a whole word fits into the 4 extra bytes.
    EXPECT_EQ(SetWindowWord(child, 2, 0xBEEF), 0);
    EXPECT_EQ(GetWindowWord(child, 2), 0xBEEF);
    EXPECT_EQ(GetWindowWord(child, 3), 0);  // would read past the 4 bytes
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 77);
    EXPECT_EQ(GetDlgCtrlID(child), 77);
    EXPECT_EQ(GetDlgItem(top, 77), child);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), top);
    EXPECT_EQ(GetParent(child), top);

    char buffer[6];
    // Filled with a visible character, so that a missing terminator would show in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetWindowText(top, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Title");
    // Gives the length of the whole title, not of the five characters that fitted into the buffer.
    EXPECT_EQ(GetWindowTextLength(top), 10);
    SetWindowText(top, "New");
    char full[32];
    GetWindowText(top, full, sizeof full);
    EXPECT_STREQ(full, "New");

    LONG style = GetWindowLong(top, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    LONG proc = GetWindowLong(top, GWL_WNDPROC);
    // Setting returns the old procedure; putting the same one back leaves the window working as
    // before.
    EXPECT_EQ(SetWindowLong(top, GWL_WNDPROC, proc), proc);
}

TEST_F(MessagesTest, OwnedPopupIsParentForGetParentAndStaysAboveItsOwner) {
    Spy spy;
    HWND owner = spy.Create("owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND owned = spy.Create("owned", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, owner);
    HWND other = spy.Create("other", WS_POPUP | WS_VISIBLE, 200, 0, 20, 20);
    RunUntilIdle();
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // Activating the owner raises it above other, which was created last, but its owned popup is
    // kept on top: the order becomes owned, owner, other.
    SetActiveWindow(owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDFIRST), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
    // Lies inside both owner and owned, so the answer depends on the stacking order alone.
    POINT p{15, 15};
    EXPECT_EQ(WindowFromPoint(p), owned);
}

}  // namespace
