#pragma once

// The operator's window: the site plan with a marker and a number label for
// every camera, the legend, the control panel with the four displays and the
// Reset button, the preview panel, the context menu and the timer.
//
// Each handler does one thing: one call to the console, then at most one
// display update. The marker handlers are one rule applied to every row of
// the camera catalogue; the binding for camera N carries the names
// SpeedButton<N>Click and SpeedButton<N>MouseUp.

#include "TControl.h"
#include "TForm.h"

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTimer;
namespace WindowBinding {
template <typename Control> struct TPlacedControl;
struct TCaption;
}

class TForm1 final : public TForm {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;
    Q_DISABLE_COPY_MOVE(TForm1)

    TImage* Image100 = nullptr; // the site plan
    TPanel* Panel1 = nullptr; // the control panel
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;
    TMemo* Memo4 = nullptr;
    TSpeedButton* SpeedButton0 = nullptr; // Reset
    TLabel* Label6 = nullptr;
    TPanel* Panel2 = nullptr; // the preview panel
    TLabel* Label10 = nullptr;
    TImage* Image101 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Out1_1 = nullptr;
    TMenuItem* Out2_1 = nullptr;
    TMenuItem* Out3_1 = nullptr;
    TMenuItem* Aux1 = nullptr;
    TTimer* Timer1 = nullptr;

    // A control placed on the site (plan, marker, number label, legend icon
    // or caption) by its name, or nullptr.
    TControl* SiteControl(std::string_view name) const;

    // The names of the handlers bound to a marker ("" where none is bound).
    struct TMarkerHandlerNames {
        std::string Click;
        std::string MouseUp;
    };
    std::optional<TMarkerHandlerNames> MarkerHandlers(std::string_view marker) const;

    // The handlers of the window's events.
    void SpeedButton0Click();
    void SpeedButton0MouseUp(TMouseButton button, int x, int y);
    void Out1_1Click();
    void Out2_1Click();
    void Out3_1Click();
    void Aux1Click();
    void FormKeyPress(char& key);
    void Timer1Timer();

private:
    void BuildSite();
    void BuildControlPanel();
    void BuildPreviewPanel();
    void BuildPopupMenu();
    // Makes the control of a layout row on `parent` and keeps it in the row's field.
    template <typename Control>
    Control* Place(QWidget* parent, const WindowBinding::TPlacedControl<Control>& row);
    TLabel* Place(QWidget* parent, const WindowBinding::TCaption& row);
    // A camera icon of the site: transparent, carrying the context menu.
    TImage* MakeIcon(std::string_view picture, TPlace place);
    void BindMarker(TImage* marker, const TCameraMarker& row);
    // Tells screen readers which captions name which control.
    void NameControlsForReaders();
    // The controls the keyboard highlight visits, in Tab order.
    std::vector<TControl*> KeyboardOrder() const;

    // Writes what the console returned into its display.
    void ShowUpdate(const std::optional<TDisplayUpdate>& update);
    TMemo* DisplayMemo(TDisplay display) const;

    std::map<std::string, TControl*, std::less<>> FSiteControls;
    std::map<std::string, TMarkerHandlerNames, std::less<>> FMarkerHandlers;
};
