/*
 * Drives the main window end to end through its buttons, list and drop targets. The wxTEST_DIALOG
 * answers from DialogExpectations act as the user at every modal dialog. Each test gets a fresh
 * frame from SetUp and a fresh TempDir. Containers are built by joining clumps from the fixture
 * builders and written there under numbered names. Button states are read as a three-character
 * string, which the message-box callbacks copy into shownWith so that a test can check the states
 * while a failure is on screen.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "DialogExpectations.h"
#include "app/TarnwickFrm.h"
#include "support/ContainerBuilder.h"
#include "support/ModelBuilder.h"
#include "support/TempDir.h"

using namespace fixture;

namespace {

// The ids the frame's controls must carry; every lookup in these tests goes through them.
enum ControlId {
    listId = 1001,
    openId = 1002,
    selectionId = 1003,
    allId = 1004,
    totalId = 1005,
    sizeId = 1006,
    detailsId = 1007
};

// Rounds up to whole kilobytes: 2000 bytes give (2000 + 1023) / 1024 = 2, so "2 KB"; 10 bytes give
// "1 KB".
std::string kilobytes(const std::string& clump) { return std::to_string((clump.size() + 1023) / 1024) + " KB"; }

// The files a directory holds, by name.
std::vector<std::string> fileNames(const std::filesystem::path& directory)
{
    // directory_iterator yields entries in no set order, so the names are sorted before they are
    // compared.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Passing the frame's own windowStyle lets the first test check the style flags the
        // application uses.
        frame = new TarnwickFrm(nullptr, 1, "Tarnwick", wxDefaultPosition, wxDefaultSize, TarnwickFrm::windowStyle);
        frame->Show();
    }
    // Close only schedules the frame's destruction. The idle pass must run before the next SetUp,
    // so that two frames never coexist.
    void TearDown() override
    {
        frame->Close();
        wxTheApp->ProcessIdle();  // deletes the destroyed frame
    }

    template <typename Control>
    Control* control(int id) const
    {
        // The cast is null when no window has the id or the window has another type. The failure
        // is recorded and the test goes on.
        Control* found = dynamic_cast<Control*>(frame->FindWindow(id));
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    wxListBox* list() const { return control<wxListBox>(listId); }
    // GetLabelText drops mnemonic markers, and UTF-8 conversion allows comparison with std::string
    // literals.
    std::string label(int id) const { return control<wxStaticText>(id)->GetLabelText().utf8_string(); }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const wxString& name : list()->GetStrings())
            names.push_back(name.utf8_string());
        return names;
    }
    // Enabled states of "open dff", "extract selection", "extract all".
    std::string buttons() const
    {
        // One character per button, '1' for enabled: "100" means only open is enabled.
        std::string states;
        for (int id : {openId, selectionId, allId})
            states += control<wxButton>(id)->IsEnabled() ? '1' : '0';
        return states;
    }

    void click(int id)
    {
        // Builds the event a real click sends and processes it synchronously, so any dialog the
        // handler shows is answered inside this call.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control<wxButton>(id));
        control<wxButton>(id)->ProcessWindowEvent(event);
    }
    void select(int position)
    {
        // SetSelection sends no event, so the list event is built by hand. wxNOT_FOUND clears the
        // selection and sends -1.
        list()->SetSelection(position);
        wxCommandEvent event(wxEVT_LISTBOX, listId);
        event.SetEventObject(list());
        event.SetInt(position);
        list()->ProcessWindowEvent(event);
    }

    // Runs `action`; any modal dialog it shows is a test failure.
    template <typename Action>
    void withoutDialogs(Action action)
    {
        // The hook stays installed for the whole action. Any dialog shown during it is reported as
        // a failure and cancelled.
        TestFailureModalHook noDialogExpected(__FILE__, __LINE__, "withoutDialogs");
        action();
    }

    // The path goes in from UTF-8, so names outside ASCII reach the chooser unchanged.
    void open(const std::string& path) { wxTEST_DIALOG(click(openId), ChooseFile(wxString::FromUTF8(path))); }
    void openFailing(const std::string& path, const std::string& text)
    {
        // The lambda runs while the message box is up, recording the button states at that moment.
        wxTEST_DIALOG(click(openId), ChooseFile(path), ExpectMessage(text, [&] { shownWith = buttons(); }));
    }
    void extract(int id, const std::string& directory) { wxTEST_DIALOG(click(id), wxExpectModal<wxDirDialog>(directory)); }
    void extractFailing(int id, const std::string& directory, const std::string& text)
    {
        wxTEST_DIALOG(click(id), wxExpectModal<wxDirDialog>(directory),
                      ExpectMessage(text, [&] { shownWith = buttons(); }));
    }

    // Each call writes a new numbered file, so several containers can exist side by side in one
    // test.
    std::string container(std::initializer_list<std::string> clumps)
    {
        std::string bytes;
        for (const std::string& clump : clumps)
            bytes += clump;
        return dir.write("in-" + std::to_string(++containers) + ".dff", bytes);
    }
    // A path that the file chooser lists but that can't be opened (the tests
    // may run as root, who can read any existing file): a dangling link.
    std::string missingFile()
    {
        // Shares the counter with container and outputDir, so names never collide.
        const std::string link = dir.path("missing-" + std::to_string(++containers) + ".dff");
        // The "nowhere" directory is never created, so the link dangles.
        std::filesystem::create_symlink(dir.path("nowhere/missing.dff"), link);
        return link;
    }
    std::string outputDir()
    {
        // Output directories are named out-N from the shared counter.
        // AnUnwritableTargetIsShownOnce relies on that numbering.
        const std::string out = dir.path("out-" + std::to_string(++containers));
        std::filesystem::create_directory(out);
        return out;
    }

    TempDir dir;
    TarnwickFrm* frame = nullptr;
    // Button states at the moment the last message box was shown.
    std::string shownWith;
    // Incremented by container, missingFile and outputDir alike.
    int containers = 0;
    // Shared clumps; each test builds its own container from them.
    const std::string a = clump("a", 2000), b = clump("b", 10), c = clump("c", 5000);
};

// Checks the start state: title, fixed size, style flags, icon, button states, empty labels, and
// each control's name and position.
TEST_F(WindowTest, StartsAsAFixedSizeWindowWithOnlyOpenEnabled)
{
    EXPECT_EQ(frame->GetTitle(), "Velmora");
    EXPECT_EQ(frame->GetSize(), wxSize(370, 300));
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX) && frame->HasFlag(wxCLOSE_BOX) && frame->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(buttons(), "100");
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(label(totalId), "Total:");
    EXPECT_EQ(label(sizeId), "Selection size:");
    EXPECT_EQ(label(detailsId), "");
    EXPECT_EQ(list()->GetToolTipText(), "");

    // A control given wxDefaultSize has only its position checked.
    struct Control {
        int id;
        const char* name;
        wxPoint position;
        wxSize size;
    } controls[] = {
        {listId, "listBox", {23, 9}, {218, 246}},  {openId, "WxButton1", {257, 16}, {96, 28}},
        {selectionId, "WxButton2", {257, 57}, {94, 25}}, {allId, "WxButton3", {257, 96}, {93, 25}},
        {totalId, "WxStaticText1", {249, 137}, wxDefaultSize}, {sizeId, "WxStaticText2", {249, 160}, wxDefaultSize},
        {detailsId, "WxStaticText3", {249, 183}, {112, 84}},
    };
    for (const Control& expected : controls) {
        SCOPED_TRACE(expected.name);
        wxWindow* window = control<wxWindow>(expected.id);
        EXPECT_EQ(window->GetName(), expected.name);
        EXPECT_EQ(window->GetPosition(), expected.position);
        if (expected.size != wxDefaultSize) {
            EXPECT_EQ(window->GetSize(), expected.size);
        }
    }
}

TEST_F(WindowTest, OpeningListsTheClumpsAndShowsTheFirstSize)
{
    struct Case {
        std::vector<std::string> clumps;
        std::vector<std::string> names;
        std::string total;
    } cases[] = {
        {{clump("car", 100)}, {"car"}, "Total: 1 clumps"},
        {{a, b, c}, {"a", "b", "c"}, "Total: 3 clumps"},
    };
    // Both cases run in the same window, so the second open also shows that a new file replaces
    // the first.
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.total);
        std::string bytes;
        for (const std::string& clump : expected.clumps)
            bytes += clump;
        // The same file name is rewritten for each case and opened again.
        open(dir.write("in.dff", bytes));
        EXPECT_EQ(entries(), expected.names);
        EXPECT_EQ(list()->GetSelection(), 0);
        EXPECT_EQ(label(totalId), expected.total);
        // The first clump is selected after opening, so its size is the one shown.
        EXPECT_EQ(label(sizeId), "Selection size: " + kilobytes(expected.clumps[0]));
        EXPECT_EQ(buttons(), "111");
    }
}

TEST_F(WindowTest, SelectingAnotherClumpUpdatesOnlyTheSizeLabel)
{
    // Moves the selection to the third and then the second clump; only the size label may follow
    // it.
    open(container({a, b, c}));
    select(2);
    EXPECT_EQ(label(sizeId), "Selection size: " + kilobytes(c));
    EXPECT_EQ(label(totalId), "Total: 3 clumps");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(buttons(), "111");
    select(1);
    EXPECT_EQ(label(sizeId), "Selection size: " + kilobytes(b));
}

TEST_F(WindowTest, AClearedSelectionShowsNoSizeAndNoError)
{
    open(container({a, b}));
    // Clearing the selection must not raise a dialog.
    withoutDialogs([&] { select(wxNOT_FOUND); });
    EXPECT_EQ(label(sizeId), "Selection size:");
    // Extracting with nothing selected writes nothing.
    const std::string out = outputDir();
    // With nothing selected, the extract handler reports this text and writes no file.
    extractFailing(selectionId, out, "clump index out of bounds");
    EXPECT_TRUE(fileNames(out).empty());
    EXPECT_EQ(buttons(), "111");
}

TEST_F(WindowTest, TheSelectedClumpsContentsShowUnderItsSize)
{
    // body carries 3072 triangles and the textures hero, hero_eyes and a repeat of hero.
    // untextured names one empty texture.
    Geometry body;
    body.textures = {"hero", "hero_eyes", "hero"};
    body.vertices = 1500;
    body.triangles = 3072;
    body.skinned = true;
    Geometry untextured;
    untextured.textures = {""};
    // The second model has one untextured geometry. Its expected "Triangles: 2" gives the
    // untextured geometry's triangle count.
    const std::string hero = model("Normal", 35, {body, untextured}), plain = model("box", 1, {untextured});
    const std::string last = model("cut", 2, {body});
    // The third clump is cut 10 bytes short, so its body can't be read whole.
    const std::string first = container({hero, plain, last.substr(0, last.size() - 10)}), second = missingFile();

    open(first);
    // Totals over both geometries: 3072 + 2 = 3,074 triangles. The textures are hero and
    // hero_eyes: the repeat and the empty name are not counted.
    EXPECT_EQ(label(detailsId), "Frames: 35\nGeometries: 2\nTriangles: 3,074\nTextures: 2\nSkinned: yes");
    // The tooltip lists each distinct texture name once, in the order first seen.
    EXPECT_EQ(list()->GetToolTipText(), "hero\nhero_eyes");
    select(1);
    EXPECT_EQ(label(detailsId), "Frames: 1\nGeometries: 1\nTriangles: 2\nTextures: 0\nSkinned: no");
    EXPECT_EQ(list()->GetToolTipText(), "");
    // The last clump is cut short: its bytes can't be read.
    withoutDialogs([&] { select(2); });
    // The cut clump is still listed; its details show zero counts marked "(incomplete)", with no
    // dialog.
    EXPECT_EQ(label(detailsId), "Frames: 0\nGeometries: 0\nTriangles: 0\nTextures: 0\nSkinned: no\n(incomplete)");
    select(0);
    // Clearing the selection empties the details and the tooltip.
    withoutDialogs([&] { select(wxNOT_FOUND); });
    EXPECT_EQ(label(detailsId), "");
    EXPECT_EQ(list()->GetToolTipText(), "");

    select(0);
    EXPECT_EQ(list()->GetToolTipText(), "hero\nhero_eyes");
    // A failed open clears the details and the tooltip left by the earlier container.
    openFailing(second, "open input failed");
    EXPECT_EQ(label(detailsId), "");
    EXPECT_EQ(list()->GetToolTipText(), "");
}

TEST_F(WindowTest, AFailedOpenIsShownAndLeavesNothingOpen)
{
    // Each case is one kind of bad input, with the message and total label expected afterwards.
    struct Case {
        const char* what;
        std::string bytes;  // no file at all when empty and `missing`
        bool missing;
        std::string text;
        std::string total;
    } cases[] = {
        {"missing file", "", true, "open input failed", "Total:"},
        {"first chunk not a clump", chunk(fixture::STRUCT, std::string(20, 'x')) + a, false,
         "clump index out of bounds", "Total: 0 clumps"},
        {"empty file", "", false, "clump index out of bounds", "Total: 0 clumps"},
        {"clump without a node name", chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(fixture::STRUCT, "1234"),
                                                                           extension({chunk(0x11E, "xyz")})})}),
         false, "failed reading header", "Total:"},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.what);
        // Each case starts from a new frame, so no earlier container masks the failure.
        TearDown();  // a fresh window for every case
        SetUp();
        const std::string path = failing.missing ? missingFile() : dir.write("bad.dff", failing.bytes);
        openFailing(path, failing.text);
        // The message is shown before the frame resets its buttons.
        EXPECT_EQ(shownWith, "111") << "extract buttons are enabled during the attempt";
        EXPECT_EQ(buttons(), "100");
        EXPECT_TRUE(entries().empty());
        // "Total: 0 clumps" appears when the file was read but no clump was found. "Total:" stays
        // when the open failed before listing.
        EXPECT_EQ(label(totalId), failing.total);
        EXPECT_EQ(label(sizeId), "Selection size:");
    }
}

TEST_F(WindowTest, ASecondOpenReplacesTheFirst)
{
    // GTK's chooser lists a directory when it first looks at it: every file
    // it is to choose exists before then.
    const std::string first = container({a, b, c}), second = container({clump("x", 30), clump("y", 40)}),
                      missing = missingFile();
    // The selection is moved off the first clump, so the next check shows that reopening resets it
    // to 0.
    open(first);
    select(2);
    open(second);
    EXPECT_EQ(entries(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(list()->GetSelection(), 0);
    EXPECT_EQ(label(totalId), "Total: 2 clumps");

    // A failed open after a good one closes the earlier container.
    openFailing(missing, "open input failed");
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(buttons(), "100");
    EXPECT_EQ(label(totalId), "Total: 2 clumps") << "labels keep their last texts";
    // Nothing is open: selection changes do nothing.
    withoutDialogs([&] { select(wxNOT_FOUND); });
}

TEST_F(WindowTest, CancellingAChooserChangesNothing)
{
    open(container({a, b}));
    select(1);
    // Cancelling the file chooser keeps the open container and its selection.
    wxTEST_DIALOG(click(openId), wxExpectModal<wxFileDialog>(container({c}), wxID_CANCEL));
    const std::string out = outputDir();
    // Both extract buttons are cancelled at the directory chooser, so out must stay empty.
    wxTEST_DIALOG(click(selectionId), wxExpectModal<wxDirDialog>(out, wxID_CANCEL));
    wxTEST_DIALOG(click(allId), wxExpectModal<wxDirDialog>(out, wxID_CANCEL));
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list()->GetSelection(), 1);
    EXPECT_EQ(buttons(), "111");
    EXPECT_TRUE(fileNames(out).empty());
    // Cancelling with nothing open leaves the start state.
    TearDown();
    SetUp();
    // The path need not exist, since the chooser is cancelled.
    wxTEST_DIALOG(click(openId), wxExpectModal<wxFileDialog>(dir.path("x.dff"), wxID_CANCEL));
    EXPECT_EQ(buttons(), "100");
}

TEST_F(WindowTest, ExtractSelectionWritesTheSelectedClumpByteForByte)
{
    open(container({a, b, c}));
    select(1);
    const std::string out = outputDir();
    // A longer file already holds b's name, so the output must replace it rather than write over
    // its start.
    dir.write(std::filesystem::path(out).filename().string() + "/b.dff", "an older, longer file to be replaced");
    extract(selectionId, out);
    EXPECT_EQ(readFile(out + "/b.dff"), b);
    // A second extraction replaces the file the first one wrote.
    extract(selectionId, out);
    EXPECT_EQ(readFile(out + "/b.dff"), b);
    // Only b.dff is left: no temporary file remains after the commits.
    EXPECT_EQ(fileNames(out), (std::vector<std::string>{"b.dff"}));
    EXPECT_EQ(buttons(), "111");
}

TEST_F(WindowTest, ExtractAllWritesEveryClumpFromTheFirst)
{
    // A selection extraction into another directory comes first, to show that extract all ignores
    // the selection and leaves it unchanged.
    const std::string x = clump("x", 1500), y = clump("y", 20), z = clump("z", 700);
    open(container({x, y, z}));
    select(2);
    const std::string first = outputDir();
    extract(selectionId, first);
    const std::string out = outputDir();
    extract(allId, out);
    EXPECT_EQ(fileNames(out), (std::vector<std::string>{"x.dff", "y.dff", "z.dff"}));
    EXPECT_EQ(readFile(out + "/x.dff"), x);
    EXPECT_EQ(readFile(out + "/y.dff"), y);
    EXPECT_EQ(readFile(out + "/z.dff"), z);
    EXPECT_EQ(buttons(), "111");
    EXPECT_EQ(list()->GetSelection(), 2);
}

TEST_F(WindowTest, ExtractAllKeepsEveryClumpOfARepeatedNameAndSaysSo)
{
    // Two more clumps are named "a", so "a" occurs three times in the container.
    const std::string third = clump("a", 300), fourth = clump("a", 400);
    open(container({a, b, third, fourth}));
    const std::string out = outputDir();
    // Repeats are numbered per name in order, as a_2 and a_3, and every renamed clump is listed in
    // the message.
    wxTEST_DIALOG(click(allId), wxExpectModal<wxDirDialog>(out),
                  ExpectMessage(wxString::FromUTF8("These clumps share their name with an earlier clump and were "
                                                   "written under another name:\na \xE2\x86\x92 a_2.dff\n"
                                                   "a \xE2\x86\x92 a_3.dff"),
                                [&] { shownWith = buttons(); }));
    // All buttons are disabled while the message is shown.
    EXPECT_EQ(shownWith, "000");
    EXPECT_EQ(fileNames(out), (std::vector<std::string>{"a.dff", "a_2.dff", "a_3.dff", "b.dff"}));
    EXPECT_EQ(readFile(out + "/a.dff"), a);
    EXPECT_EQ(readFile(out + "/b.dff"), b);
    EXPECT_EQ(readFile(out + "/a_2.dff"), third);
    EXPECT_EQ(readFile(out + "/a_3.dff"), fourth);
    EXPECT_EQ(buttons(), "111");
}

// The clump that can't be read leaves an older file of its name as it was.
TEST_F(WindowTest, ATruncatedLastClumpStopsTheExtractionAndKeepsTheOlderFile)
{
    // c is 100 bytes short, yet the list still names it.
    open(container({a, b, c.substr(0, c.size() - 100)}));
    ASSERT_EQ(entries(), (std::vector<std::string>{"a", "b", "c"}));
    const std::string out = outputDir();
    dir.write(std::filesystem::path(out).filename().string() + "/c.dff", "an older file");
    // The failure comes at the third clump; a and b are already written by then.
    extractFailing(allId, out, "failed reading array");
    EXPECT_EQ(shownWith, "000") << "all buttons stay disabled while the failure is shown";
    EXPECT_EQ(fileNames(out), (std::vector<std::string>{"a.dff", "b.dff", "c.dff"}));
    EXPECT_EQ(readFile(out + "/a.dff"), a);
    EXPECT_EQ(readFile(out + "/b.dff"), b);
    // c's temporary file is never committed, so the older file keeps its bytes.
    EXPECT_EQ(readFile(out + "/c.dff"), "an older file");
    EXPECT_EQ(buttons(), "111");
}

TEST_F(WindowTest, AnUnwritableTargetIsShownOnce)
{
    // The tests may run as root, for whom no permission bit makes a directory
    // unwritable: the unwritable directory here lies below a regular file.
    const std::string underAFile = dir.write("plain-file", "x") + "/out";
    struct Case {
        const char* what;
        int button;
        std::vector<std::string> clumps;
        std::string directory;
    } cases[] = {
        {"extract selection below a file", selectionId, {a, b}, underAFile},
        {"extract all below a file", allId, {a, b, c}, underAFile},
        {"extract selection of a name with a separator", selectionId, {clump("../escape")}, outputDir()},
        {"extract all stops at a name with a separator", allId, {clump("sub/a"), b}, outputDir()},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.what);
        std::string bytes;
        for (const std::string& clump : failing.clumps)
            bytes += clump;
        open(dir.write("in.dff", bytes));
        extractFailing(failing.button, failing.directory, "open output failed");
        EXPECT_EQ(shownWith, "000");
        EXPECT_EQ(buttons(), "111");
        // The path below a file is not a directory, so emptiness is checked only for real output
        // directories.
        if (std::filesystem::is_directory(failing.directory)) {
            EXPECT_TRUE(fileNames(failing.directory).empty());
        }
    }
    // Nothing was written outside the output directories: no file from "../escape" and no "sub"
    // entry. out-1 and out-2 come from the two outputDir calls in the cases.
    EXPECT_EQ(fileNames(dir.path()), (std::vector<std::string>{"in.dff", "out-1", "out-2", "plain-file"}));
}

TEST_F(WindowTest, ADroppedFileOpensAsIfChosen)
{
    // Target 0 stands for the frame itself.
    for (int target : {0, int(listId)}) {
        SCOPED_TRACE(target == 0 ? "dropped on the window" : "dropped on the list");
        wxWindow* window = target == 0 ? static_cast<wxWindow*>(frame) : control<wxWindow>(target);
        auto* drop = dynamic_cast<wxFileDropTarget*>(window->GetDropTarget());
        ASSERT_NE(drop, nullptr);

        // OnDropFiles is called directly, at coordinates 0,0. It returns true when the drop is
        // taken.
        EXPECT_TRUE(drop->OnDropFiles(0, 0, wxArrayString(1, container({a, b, c}).c_str())));
        EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(label(totalId), "Total: 3 clumps");
        EXPECT_EQ(label(sizeId), "Selection size: " + kilobytes(a));
        EXPECT_EQ(buttons(), "111");

        // missing.dff is never created, so the dropped path fails to open.
        wxTEST_DIALOG(drop->OnDropFiles(0, 0, wxArrayString(1, dir.path("missing.dff").c_str())),
                      ExpectMessage("open input failed"));
        EXPECT_TRUE(entries().empty());
        EXPECT_EQ(buttons(), "100");
    }
}

// While a dialog is up, a dropped file is refused: it must neither open a
// container under the dialog nor leave an extraction with a released reader.
TEST_F(WindowTest, AFileDroppedWhileADialogIsUpIsRefused)
{
    const std::string first = container({a, b}), second = container({c}), missing = missingFile();
    auto* drop = dynamic_cast<wxFileDropTarget*>(list()->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    bool taken = true;
    // Records whether the drop was taken, so the test can tell a refused drop from one that was
    // accepted.
    auto dropSecond = [&] { taken = drop->OnDropFiles(0, 0, wxArrayString(1, second.c_str())); };

    open(first);
    const std::string out = outputDir();
    // The drop comes while the directory chooser is up. The extraction then goes on with the first
    // container alone.
    wxTEST_DIALOG(click(allId), wxExpectModal<wxDirDialog>(out, wxID_OK, dropSecond));
    EXPECT_FALSE(taken);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fileNames(out), (std::vector<std::string>{"a.dff", "b.dff"}));

    taken = true;
    // The drop comes while the failure message is up. It is refused, and nothing is open
    // afterwards.
    wxTEST_DIALOG(click(openId), ChooseFile(missing), ExpectMessage("open input failed", dropSecond));
    EXPECT_FALSE(taken);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(buttons(), "100");

    // With no dialog up, the same drop is taken.
    EXPECT_TRUE(drop->OnDropFiles(0, 0, wxArrayString(1, second.c_str())));
    EXPECT_EQ(entries(), (std::vector<std::string>{"c"}));
}

// The window takes the user's locale (a UTF-8 one here, set for the whole
// test program, which starts as the program does): names and paths outside
// ASCII are listed, opened and written.
TEST_F(WindowTest, NamesAndPathsOutsideAsciiWorkInAUtf8Locale)
{
    // The clump name holds bytes outside ASCII, in UTF-8.
    const std::string name = "voiture_\xC3\xA9", bytes = clump(name, 100);
    // The literal is split so that the hex escape does not take the following "es" as more hex
    // digits.
    const std::filesystem::path folder = dir.path() / "donn\xC3\xA9" "es";
    std::filesystem::create_directories(folder / "sortie_\xC3\xA9");
    const std::string path = (folder / (name + ".dff")).string();
    dir.write("donn\xC3\xA9" "es/" + name + ".dff", bytes);

    open(path);
    EXPECT_EQ(entries(), std::vector<std::string>{name});
    // The directory path goes in from UTF-8, as with open.
    wxTEST_DIALOG(click(allId), wxExpectModal<wxDirDialog>(wxString::FromUTF8((folder / "sortie_\xC3\xA9").string())));
    EXPECT_EQ(readFile((folder / "sortie_\xC3\xA9" / (name + ".dff")).string()), bytes);
}

TEST_F(WindowTest, ClosingTheWindowClosesTheContainer)
{
    const std::string path = container({a});
    open(path);
    auto openCount = [&] {
        int count = 0;
        // Counts this process's open descriptors that link to the container's path. A link that
        // can't be read counts as no match.
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ignored;
            count += std::filesystem::read_symlink(fd.path(), ignored) == path;
        }
        return count;
    };
    EXPECT_EQ(openCount(), 1);
    // Closing must release the container at once, not when the frame is later deleted.
    frame->Close();
    EXPECT_EQ(openCount(), 0);
    wxTheApp->ProcessIdle();
    // The destroyed frame is deleted first, and a new one is made, so TearDown has a frame to
    // close.
    SetUp();
}
