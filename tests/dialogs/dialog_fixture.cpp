/*
 * Backs the dialog tests with a scripted dialog procedure and an instance built from templates
 * held in memory. A test adds its templates first; the first use of Instance() then joins them to
 * the program's resources and closes the set. Run feeds steps to the modal loop while
 * RecordingDlgProc logs each message it receives. The log, the behaviour and the current dialog
 * are globals because a dialog procedure is a plain function without access to the fixture, so
 * SetUp resets them for each test.
 */
#include "dialog_fixture.h"

#include <algorithm>

#include "res/res.h"
#include "resources/resource_table.h"

namespace dialog_test {

namespace {

// The message number is kept beside its text so that Take can filter without parsing the line.
std::vector<std::pair<UINT, std::string>> g_log;
ProcBehaviour g_behaviour;
HWND g_dialog = 0;

}  // namespace

std::string Num(long v) { return std::to_string(v); }

plat::formats::DialogItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x, int y,
                                       int cx, int cy) {
    plat::formats::DialogItemTemplate item;
    item.classAtom = plat::formats::ClassAtom(cls);
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

BOOL CALLBACK RecordingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) g_dialog = dialog;
    // Logging comes before the test's handler, so messages the handler answers are recorded too.
    g_log.emplace_back(message, plat::testing::MessageName(message) + " " + Num(long(wParam)) + " " +
                                    Num(long(lParam)));
    BOOL result = FALSE;
    // When the handler returns false, whatever it put in result is dropped and the defaults below
    // apply.
    if (g_behaviour.handle && g_behaviour.handle(dialog, message, wParam, lParam, &result)) return result;
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND: EndDialog(dialog, int(wParam)); return TRUE;
        default: return FALSE;
    }
}

void DialogTest::SetUp() {
    PlatformTest::SetUp();
    g_log.clear();
    g_behaviour = ProcBehaviour{};
    g_dialog = 0;
    ownerSpy_ = std::make_unique<plat::testing::Spy>("DialogOwner");
    owner_ = ownerSpy_->Create("owner", WS_POPUP | WS_BORDER | WS_VISIBLE, kOwnerX, kOwnerY, 386, 300);
    ASSERT_NE(owner_, 0);
    // Lets the owner's start-up messages arrive first, so that Clear removes them from the spy's
    // record.
    plat::testing::RunUntilIdle();
    ownerSpy_->Clear();
}

void DialogTest::TearDown() {
    // A handler may hold references to the test body's locals, which are gone by now, so it is
    // dropped before the platform is torn down.
    g_behaviour = ProcBehaviour{};
    PlatformTest::TearDown();
}

void DialogTest::AddTemplate(const std::string& name, const plat::formats::DialogTemplate& dialog) {
    ASSERT_EQ(instance_, 0) << "templates are added before the first dialog";
    names_.push_back(name);
    blobs_.emplace_back();
    ASSERT_TRUE(plat::formats::WriteDialogTemplate(dialog, &blobs_.back()));
}

HINSTANCE DialogTest::Instance() {
    if (instance_) return instance_;
    const plat::res::ResourceTable& program = RuvexResources();
    entries_.assign(program.entries, program.entries + program.count);
    // The entries borrow pointers from names_ and blobs_, which is why AddTemplate refuses to grow
    // either once the instance exists.
    for (size_t i = 0; i < names_.size(); ++i)
        entries_.push_back(
            {plat::res::ResourceType::Dialog, names_[i].c_str(), blobs_[i].data(), blobs_[i].size()});
    // Taken only after the last push_back, since growing entries_ can move its storage.
    table_ = {entries_.data(), entries_.size()};
    instance_ = plat::res::CreateInstance(&table_);
    return instance_;
}

int DialogTest::Run(const char* name, std::vector<std::function<void()>> steps) {
    g_log.clear();
    plat::testing::IdleSteps feed(std::move(steps));
    FARPROC proc = MakeProcInstance(FARPROC(RecordingDlgProc), Instance());
    int result = DialogBox(Instance(), name, owner_, DLGPROC(proc));
    FreeProcInstance(proc);
    EXPECT_TRUE(feed.Done()) << "the dialog ended before its last step";
    return result;
}

// Empties the whole log, not just the lines returned: after Take({WM_COMMAND}), an earlier
// WM_SETFONT can no longer be taken.
Lines DialogTest::Take(const std::vector<UINT>& filter) {
    Lines out;
    for (auto& [message, line] : g_log)
        if (std::find(filter.begin(), filter.end(), message) != filter.end()) out.push_back(line);
    g_log.clear();
    return out;
}

HWND DialogTest::Dialog() const { return g_dialog; }

ProcBehaviour& DialogTest::Proc() { return g_behaviour; }

POINT ClientPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

POINT Centre(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace dialog_test
