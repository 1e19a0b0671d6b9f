/*
 * Builds the main window's fixed layout and routes its commands. The open button, a dropped file
 * and a command-line file all reach openContainer, which replaces the reader and refills the list.
 * Selecting an entry refreshes the size label, the details and the tooltip from the reader. The
 * two extraction buttons hand a ClumpSelection to extractInto. Every modal dialog passes through
 * showModal, whose counter, together with the open button's enabled state, lets
 * openDroppedContainer refuse drops while a dialog or an extraction is running; failures arrive as
 * exceptions and are shown by showCurrentFailure.
 */
#include "app/TarnwickFrm.h"

#include <wx/icon.h>
#include <wx/intl.h>

#include "app/ContainerDropTarget.h"
#include "app/DisabledButtons.h"
#include "clump/ClumpDetailsReader.h"
#include "io/NativePath.h"
#include "resources/tarnwick.xpm"

namespace {

// Builds the text for the details label, one line per figure.
wxString detailLines(const ClumpDetails& details)
{
    std::string lines = "Frames: " + groupedDigits(details.frames) +
                        "\nGeometries: " + groupedDigits(details.geometries.size()) +
                        "\nTriangles: " + groupedDigits(details.triangles()) +
                        "\nTextures: " + groupedDigits(details.textures.size()) +
                        "\nSkinned: " + (details.skinned() ? "yes" : "no");
    // Marks details that the reader could not gather in full.
    if (!details.complete)
        lines += "\n(incomplete)";
    return lines;
}

// Joins the texture names with newlines and no trailing newline, so one texture gives one line and
// none gives an empty string.
wxString textureLines(const ClumpDetails& details)
{
    wxString lines;
    for (size_t i = 0; i < details.textures.size(); ++i)
        lines += (i == 0 ? "" : "\n") + details.textures[i];
    return lines;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TarnwickFrm, wxFrame)
    EVT_CLOSE(TarnwickFrm::OnClose)
    EVT_BUTTON(ID_WXBUTTON3, TarnwickFrm::WxButton3Click)
    EVT_BUTTON(ID_WXBUTTON2, TarnwickFrm::WxButton2Click)
    EVT_BUTTON(ID_WXBUTTON1, TarnwickFrm::WxButton1Click)
    EVT_LISTBOX(ID_WXLISTBOX1, TarnwickFrm::WxListBox1Selected)
wxEND_EVENT_TABLE()
// clang-format on

TarnwickFrm::TarnwickFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style, wxFrameNameStr)
{
    // Leaves the window ready, but with no container open.
    CreateGUIControls();
}

void TarnwickFrm::CreateGUIControls()
{
    // The dialogs come first; the controls and the drop targets created later call into the
    // window, which owns the dialogs.
    createDialogs();
    createControls();
    // Replaces the placeholder title that TarnwickFrmApp passes to the constructor.
    SetTitle(_("Velmora"));
    SetIcon(wxIcon(TarnwickFrm_frmNewForm_XPM));
    // The 370 by 300 size matches the fixed control positions; the window is then centred, so the
    // 8, 8 position does not last.
    SetSize(8, 8, 370, 300);
    Centre(wxBOTH);
    // No container at start: showDetails and WxListBox1Selected test `reader` to tell this state
    // apart.
    reader.reset();
    const auto open = [this](const wxString& path) { return openDroppedContainer(path); };
    SetDropTarget(new ContainerDropTarget(open));
    // The list covers most of the client area, so it gets its own target; both targets lead to
    // openDroppedContainer.
    WxListBox1->SetDropTarget(new ContainerDropTarget(open));
}

void TarnwickFrm::createDialogs()
{
    // Each dialog is created once and reused; showMessage only swaps the text of this one.
    WxMessageDialog1 = std::make_unique<wxMessageDialog>(this, _(""), _("Message box"), wxOK | wxCENTRE);
    WxDirDialog1 = std::make_unique<wxDirDialog>(this, _("Choose a directory"), _(""), wxDD_DEFAULT_STYLE,
                                                 wxDefaultPosition, wxDefaultSize, wxDirDialogNameStr);
    WxOpenFileDialog1 = std::make_unique<wxFileDialog>(this, _("Choose a file"), _(""), _(""), _("*.*"), wxFD_OPEN,
                                                       wxDefaultPosition, wxDefaultSize, wxFileDialogNameStr);
}

void TarnwickFrm::createControls()
{
    // The fixed layout was drawn for a compact dialog font; the controls
    // inherit a smaller one than a desktop's usual 10 or 11 points, so that
    // the labels fit their places.
    SetFont(GetFont().Smaller());
    // Created after SetFont, so every control inherits the smaller font.
    WxStaticText2 = new wxStaticText(this, ID_WXSTATICTEXT2, _("Selection size:"), wxPoint(249, 160), wxDefaultSize,
                                     0, _("WxStaticText2"));
    WxStaticText1 =
        new wxStaticText(this, ID_WXSTATICTEXT1, _("Total:"), wxPoint(249, 137), wxDefaultSize, 0, _("WxStaticText1"));
    // The details take the free area under the size label.
    WxStaticText3 = new wxStaticText(this, ID_WXSTATICTEXT3, "", wxPoint(249, 183), wxSize(112, 84),
                                     wxST_NO_AUTORESIZE, _("WxStaticText3"));
    WxButton3 = new wxButton(this, ID_WXBUTTON3, _("extract all"), wxPoint(257, 96), wxSize(93, 25), 0,
                             wxDefaultValidator, _("WxButton3"));
    // Both extraction buttons stay disabled until a container has opened; enableExtraction
    // switches them.
    WxButton3->Enable(false);
    WxButton2 = new wxButton(this, ID_WXBUTTON2, _("extract selection"), wxPoint(257, 57), wxSize(94, 25), 0,
                             wxDefaultValidator, _("WxButton2"));
    WxButton2->Enable(false);
    // Only this button's label is long enough to need shrinking.
    shrinkFontToFit(*WxButton2);
    WxButton1 = new wxButton(this, ID_WXBUTTON1, _("open dff"), wxPoint(257, 16), wxSize(96, 28), 0,
                             wxDefaultValidator, _("WxButton1"));
    WxListBox1 = new wxListBox(this, ID_WXLISTBOX1, wxPoint(23, 9), wxSize(218, 246), wxArrayString(), wxLB_SINGLE);
}

void TarnwickFrm::shrinkFontToFit(wxButton& button)
{
    // The buttons keep their fixed sizes; a label that the desktop's font
    // makes too wide for its button gets a smaller font instead of being cut.
    wxFont font = button.GetFont();
    // Lowers the font one point at a time, re-measuring after each step. A label still too wide at
    // 9 points and fitting at 8 takes one step; the loop never goes below minimumPointSize, so a
    // label may stay too wide.
    while (button.GetBestSize().x > button.GetSize().x && font.GetPointSize() > minimumPointSize) {
        font.SetPointSize(font.GetPointSize() - 1);
        button.SetFont(font);
    }
}

void TarnwickFrm::OnClose(wxCloseEvent&)
{
    // Drops the open container before the window goes away.
    reader.reset();
    // Handling EVT_CLOSE replaces the default handling, so the window must destroy itself.
    Destroy();
}

void TarnwickFrm::WxButton1Click(wxCommandEvent&)
{
    // Goes through showModal so that a drop arriving while the file dialog is up is refused.
    if (showModal(*WxOpenFileDialog1) == wxID_OK)
        openContainer(WxOpenFileDialog1->GetPath());
}

bool TarnwickFrm::openDroppedContainer(const wxString& path)
{
    // WxButton1 is disabled only while extractInto's DisabledButtons is alive, so this test
    // refuses drops during an extraction. Returning false tells the drop target that the file was
    // not taken.
    if (modalDialogs > 0 || !WxButton1->IsEnabled())
        return false;
    openContainer(path);
    return true;
}

int TarnwickFrm::showModal(wxDialog& dialog)
{
    // A counter, not a flag: a message box shown while another dialog is up raises it to 2, and
    // dropping back to 1 still blocks drops.
    ++modalDialogs;
    const int answer = dialog.ShowModal();
    --modalDialogs;
    return answer;
}

void TarnwickFrm::openContainer(const wxString& path)
{
    // Replacing a container keeps the extraction buttons enabled; a first open enables them before
    // loading.
    if (reader)
        closeContainer();
    else
        enableExtraction(true);
    try {
        loadContainer(path);
    } catch (...) {
        // Must run inside this catch block, because showCurrentFailure rethrows the current
        // exception.
        showCurrentFailure();
        // After a failure the window is back in its no-container state: buttons off, no reader,
        // empty details.
        enableExtraction(false);
        reader.reset();
        showDetails();
    }
}

void TarnwickFrm::closeContainer()
{
    // The reader is released before the list is cleared, so no stale entry can be shown against a
    // new file.
    reader.reset();
    WxListBox1->Clear();
}

void TarnwickFrm::loadContainer(const wxString& path)
{
    // nativePath turns the wx string into the platform's path form before the reader opens it.
    reader = std::make_unique<MultiDffFileReader>(nativePath(path).c_str());
    // List position i holds clump i's name, as selectedClump and showDetails expect.
    const wxArrayString names = reader->getNames();
    if (!names.empty())
        WxListBox1->Append(names);
    // Needs `reader` to be set, so it runs after the reader is built.
    showTotal();
    // Selecting the first entry programmatically fires no selection event, so the size and details
    // are shown directly afterwards.
    if (!WxListBox1->IsEmpty())
        WxListBox1->SetSelection(0);
    showSelectionSize();
}

void TarnwickFrm::enableExtraction(bool enable)
{
    // The two extraction commands are always switched together.
    WxButton2->Enable(enable);
    WxButton3->Enable(enable);
}

void TarnwickFrm::WxListBox1Selected(wxCommandEvent&)
{
    // Without a container there is nothing to describe.
    if (!reader)
        return;
    try {
        showSelectionSize();
    } catch (...) {
        // Only a selection cleared by the user gets here (GTK lets a
        // ctrl+click deselect the one entry): no clump, so no size to show.
        WxStaticText2->SetLabelText(_("Selection size:"));
        showDetails();
    }
}

void TarnwickFrm::showTotal()
{
    // `%u` matches the unsigned count the reader returns.
    WxStaticText1->SetLabelText(wxString::Format("Total: %u clumps", reader->getClumpsCount()));
}

void TarnwickFrm::showSelectionSize()
{
    // The list position is passed as the clump index; the KB figure is taken from the reader as
    // is.
    const unsigned kilobytes = reader->getClumpSize(unsigned(WxListBox1->GetSelection()));
    WxStaticText2->SetLabelText(wxString::Format("Selection size: %u KB", kilobytes));
    // The size label and the details are refreshed together on every selection.
    showDetails();
}

void TarnwickFrm::showDetails()
{
    // With no reader the list is treated as having no selection, even if entries remain.
    const int position = reader ? WxListBox1->GetSelection() : wxNOT_FOUND;
    if (position == wxNOT_FOUND) {
        WxStaticText3->SetLabelText("");
        WxListBox1->UnsetToolTip();
        return;
    }
    // Re-read from the reader for each selection, not cached.
    const ClumpDetails details = readClumpDetails(*reader, unsigned(position));
    WxStaticText3->SetLabelText(detailLines(details));
    // An empty texture list removes the tooltip instead of showing an empty one.
    if (details.textures.empty())
        WxListBox1->UnsetToolTip();
    else
        WxListBox1->SetToolTip(textureLines(details));
}

void TarnwickFrm::WxButton2Click(wxCommandEvent&)
{
    extractInto(selectedClump());
}

void TarnwickFrm::WxButton3Click(wxCommandEvent&)
{
    extractInto(ClumpSelection::everyClump());
}

// List position i is clump i. Without a selection there is no clump: the
// extraction fails before any file is created.
ClumpSelection TarnwickFrm::selectedClump() const
{
    const int position = WxListBox1->GetSelection();
    // With no selection the index is one past the last clump; for a container of 12 clumps, valid
    // indices are 0 to 11 and 12 is passed.
    return ClumpSelection::only({position == wxNOT_FOUND ? reader->getClumpsCount() : unsigned(position)});
}

// Asks for the directory, then runs the extraction with every button
// disabled until it has ended, a failure included. Clumps written under
// another name than their own are listed afterwards, also after a failure.
void TarnwickFrm::extractInto(const ClumpSelection& clumps)
{
    // A cancelled directory choice extracts nothing and leaves the buttons untouched.
    if (showModal(*WxDirDialog1) != wxID_OK)
        return;
    // Lives until the function returns, so the buttons stay disabled through the failure message
    // and the list of renamed clumps as well.
    const DisabledButtons extracting{WxButton1, WxButton2, WxButton3};
    // Filled by the callback as each clump is written, so whatever was written before a failure is
    // still listed.
    std::vector<WrittenClump> renamed;
    try {
        extractClumps(*reader, WxDirDialog1->GetPath(), clumps, [&](const WrittenClump& clump) {
            if (clump.renamed())
                renamed.push_back(clump);
        });
    } catch (...) {
        // Reports the failure but does not rethrow, so showRenamed still runs.
        showCurrentFailure();
    }
    showRenamed(renamed);
}

void TarnwickFrm::showRenamed(const std::vector<WrittenClump>& renamed)
{
    if (renamed.empty())
        return;
    // One line per renamed clump follows, giving the clump's name, an arrow and the file name it
    // was written under.
    wxString text = _("These clumps share their name with an earlier clump and were written under another name:");
    for (const WrittenClump& clump : renamed)
        text += "\n" + clump.name + wxString(L" \u2192 ") + clump.fileName;
    showMessage(text);
}

void TarnwickFrm::showCurrentFailure()
{
    try {
        // Rethrows the exception being handled so that its type can be sorted; a std::exception
        // falls into the second handler as well.
        throw;
    } catch (const char* text) {
        showMessage(text);
    } catch (...) {
        showMessage("unexpected error");
    }
}

void TarnwickFrm::showMessage(const wxString& text)
{
    // Reuses the single message dialog, replacing its previous text.
    WxMessageDialog1->SetMessage(text);
    // Counted like every other dialog, so drops wait until the message is closed.
    showModal(*WxMessageDialog1);
}
