#pragma once

// Answers for the frame's modal dialogs, for use in wxTEST_DIALOG. Unmet or
// unexpected dialogs are reported as test failures.

#include <functional>

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS TestFailureModalHook
#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/utils.h>
#include <wx/testing.h>

class TestFailureModalHook : public wxTestingModalHook {
public:
    TestFailureModalHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func), file(file), line(line) {}

protected:
    void ReportFailure(const wxString& msg) override { ADD_FAILURE_AT(file, line) << msg; }
    // An unexpected dialog is cancelled rather than shown, which would wait
    // for a user forever.
    int Enter(wxDialog* dialog) override
    {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? wxID_CANCEL : answer;
    }

private:
    const char* file;
    int line;
};

// The file chooser: answers OK with `path` as the choice. GTK's native
// chooser takes a new path asynchronously and only one that names an
// existing directory entry, so the events are processed until it has it.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
public:
    explicit ChooseFile(const wxString& path) : path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        dialog->SetPath(path);
        for (int wait = 0; wait < 1000 && dialog->GetPath() != path; ++wait) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        EXPECT_EQ(dialog->GetPath(), path) << "the file chooser did not take the path";
        return wxID_OK;
    }

private:
    wxString path;
};

// The directory chooser: answers OK (or `id`) with `path` as the choice;
// `whileShown` runs while it is up.
template <>
class wxExpectModal<wxDirDialog> : public wxExpectModalBase<wxDirDialog> {
public:
    explicit wxExpectModal(const wxString& path, int id = wxID_OK, std::function<void()> whileShown = {})
        : path(path), id(id), whileShown(std::move(whileShown))
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        // GTK's SetPath only moves the native chooser, which is never shown
        // here; the chosen path that GetPath returns is the base class's.
        dialog->wxDirDialogBase::SetPath(path);
        if (whileShown)
            whileShown();
        return id;
    }

private:
    wxString path;
    int id;
    std::function<void()> whileShown;
};

// The message box, which must show `text`; `whileShown` runs while it is up.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(const wxString& text, std::function<void()> whileShown = {})
        : text(text), whileShown(std::move(whileShown))
    {
        m_description = "message box \"" + text + "\"";
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), text);
        if (whileShown)
            whileShown();
        return wxID_OK;
    }

private:
    wxString text;
    std::function<void()> whileShown;
};
