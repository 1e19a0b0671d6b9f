#pragma once

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "clump/ClumpExtraction.h"
#include "clump/MultiDffFileReader.h"

// The main window: opens a multi-clump container, lists its clumps with the
// total and the selected clump's size and contents, and writes clumps out as
// .dff files.
class TarnwickFrm : public wxFrame {
public:
    // Caption, system menu, minimize and close box; neither resizable nor
    // maximizable.
    static constexpr long windowStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;

    TarnwickFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    // The open command from the point where a file has been chosen.
    void openContainer(const wxString& path);
    // A file dropped onto the window is opened as if chosen, unless a command
    // is running: an extraction, or any command that shows a dialog.
    bool openDroppedContainer(const wxString& path);

private:
    static constexpr int minimumPointSize = 7;

    enum {
        ID_WXLISTBOX1 = 1001,
        ID_WXBUTTON1 = 1002,
        ID_WXBUTTON2 = 1003,
        ID_WXBUTTON3 = 1004,
        ID_WXSTATICTEXT1 = 1005,
        ID_WXSTATICTEXT2 = 1006,
        ID_WXSTATICTEXT3 = 1007,
    };

    void CreateGUIControls();
    void createDialogs();
    void createControls();
    static void shrinkFontToFit(wxButton& button);

    void OnClose(wxCloseEvent& event);
    void WxButton3Click(wxCommandEvent& event);
    void WxButton2Click(wxCommandEvent& event);
    void WxButton1Click(wxCommandEvent& event);
    void WxListBox1Selected(wxCommandEvent& event);

    void closeContainer();
    void loadContainer(const wxString& path);
    void enableExtraction(bool enable);
    void extractInto(const ClumpSelection& clumps);
    ClumpSelection selectedClump() const;
    void showRenamed(const std::vector<WrittenClump>& renamed);
    int showModal(wxDialog& dialog);
    void showTotal();
    void showSelectionSize();
    // What the selected clump holds, under the size label, and its texture
    // names as the list's tooltip; both empty without a selected clump.
    void showDetails();
    // Shows the exception being handled: a thrown text as it is, anything
    // else as "unexpected error". Only to be called from a catch block.
    void showCurrentFailure();
    void showMessage(const wxString& text);

    // The dialogs are not children in every toolkit port (a GTK message box
    // is not), so the window deletes them itself.
    std::unique_ptr<wxMessageDialog> WxMessageDialog1;
    std::unique_ptr<wxDirDialog> WxDirDialog1;
    std::unique_ptr<wxFileDialog> WxOpenFileDialog1;
    wxStaticText* WxStaticText3;
    wxStaticText* WxStaticText2;
    wxStaticText* WxStaticText1;
    wxButton* WxButton3;
    wxButton* WxButton2;
    wxButton* WxButton1;
    wxListBox* WxListBox1;
    std::unique_ptr<MultiDffFileReader> reader;
    // Dialogs shown modally right now; a drop while one is up must not
    // start another command underneath it.
    int modalDialogs = 0;

    wxDECLARE_EVENT_TABLE();
};
