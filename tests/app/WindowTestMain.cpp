#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/window.h>

#include "app/TarnwickApp.h"

// Runs the window tests inside the program's own application, started as the
// program starts it (the user's locale included): the frames need a display
// (the test command provides Xvfb) and an initialised toolkit. The main
// window it opens is closed again; each test makes its own.
namespace {

void reportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion in " << func << ": " << cond << " " << msg;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();  // listing needs no display
    wxApp::SetInstance(new TarnwickFrmApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "window tests: the toolkit could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->GetTopWindow()->Close();
    wxTheApp->ProcessIdle();
    wxSetAssertHandler(reportAssertion);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
