#include <clocale>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

// Runs the window tests inside a GUI application: the frames need a display
// (the test command provides Xvfb) and an initialised toolkit.
namespace {

void reportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion in " << func << ": " << cond << " " << msg;
}

}  // namespace

int main(int argc, char** argv)
{
    // Clump names are decoded from the locale's narrow encoding: pin it, so
    // that results don't depend on the caller's environment. GTK's start-up
    // may set the locale again, so it is pinned once more afterwards.
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();  // listing needs no display
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "window tests: the toolkit could not start (is DISPLAY set?)\n");
        return 1;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    wxSetAssertHandler(reportAssertion);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
