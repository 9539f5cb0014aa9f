/*
 * Builds the window's controls from tables and turns mouse, key and timer events into text on the
 * number displays. The constructor makes the popup menu first, then the camera site and the two
 * panels, and only then links labels for screen readers and sets the keyboard order, since those
 * steps look up controls made earlier. Event handlers do no work of their own: they call a console
 * function and pass the optional update it returns to ShowUpdate, which writes it to the matching
 * display. Controls of the site are found by name through FSiteControls, the others through fields
 * of the form.
 */
#include "Unit1.h"

#include "WindowBinding.h"

#include "ReaderTexts.h"
#include "PictureCache.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"
#include "TTimer.h"

#include "MarkerBindings.h"
#include "NumberEntry.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace std::chrono_literals;
using WindowLayout::ToText;
namespace Binding = WindowBinding;

namespace {

// Ten ticks a second reach TickEntry through Timer1Timer.
constexpr auto TimerInterval = 100ms;

// Every display the console writes to has its control.
static_assert(
    std::ranges::all_of(std::array { dsPlasma, dsAcquisition, dsVideoWall, dsPtz }, [](TDisplay display) {
        // DisplayMemo relies on this check: it uses its search result without testing for a miss.
        // The list above is written by hand, so a new display that updates can name must be added
        // to it too.
        return std::ranges::any_of(Binding::DisplayBindings,
            [display](const Binding::TDisplayPlace& row) { return row.Display == display; });
    }));

// The ":/" prefix points into the Qt resources built into the program, so a file "a.png" becomes
// ":/assets/a.png".
QString PicturePath(std::string_view file)
{
    return QStringLiteral(":/assets/") + ToText(file);
}

// The font is taken by value, so recolouring it leaves the shared font constant as it was.
TFont WithColor(TFont font, const QColor& color)
{
    font.Color = color;
    return font;
}

} // namespace

TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Strevona"));
    SetClientColor(WindowLayout::ToColor(WindowLayout::ClientColour));
    SetFont(Binding::WindowControlFont);
    const WindowLayout::TBounds& restored = WindowLayout::RestoredBounds;
    SetRestoredBounds(restored.Left, restored.Top, restored.Width, restored.Height);
    OnKeyPress = [this](char& key) { FormKeyPress(key); };

    // The menu must exist before the site and the control panel are built, because the icons and
    // the Reset button take the PopupMenu1 pointer as they are made.
    BuildPopupMenu();
    BuildSite();
    BuildControlPanel();
    BuildPreviewPanel();
    NameControlsForReaders();
    SetKeyboardOrder(KeyboardOrder());
    UpdateScrollRange();

    // The timer starts last, when the displays that a tick may write to are in place.
    Timer1 = new TTimer(this);
    Timer1->SetInterval(TimerInterval);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
}

TForm1::~TForm1() = default;

void TForm1::BuildPopupMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    for (const Binding::TMenuItemEntry& entry : Binding::MenuItems) {
        TMenuItem* item
            = PopupMenu1->AddItem(QLatin1String(entry.Name), QString::fromUtf8(OutputCaption(entry.Output)));
        item->OnClick = std::bind_front(entry.Handler, this);
        this->*entry.Field = item;
    }
}

// Works in two passes: the first only records a maker under each control's name, the second runs
// the makers in stacking order. A name in the order without a maker makes at() throw; a maker
// whose name is not in the order is not run, so SiteControl gives null for it.
void TForm1::BuildSite()
{
    // How to make each control of the site, by name; made below in stacking order.
    std::map<std::string_view, std::function<TControl*()>> makers;
    makers[PlanControl] = [this] {
        Image100 = new TImage(ClientArea());
        Image100->SetPicture(LoadPicture(QStringLiteral(":/assets/plan.jpg")));
        Image100->move(PlanPlace.Left, PlanPlace.Top);
        return Image100;
    };
    for (const TCameraMarker& row : CameraCatalogue()) {
        // The maker holds a reference to the row and runs after this loop has ended, so the
        // catalogue must keep its rows in place until then.
        makers[row.Marker] = [this, &row] {
            TImage* marker = MakeIcon(row.Icon, row.MarkerPlace);
            BindMarker(marker, row);
            return marker;
        };
        makers[row.Label] = [this, &row] {
            auto* label = new TLabel(ClientArea());
            label->SetControlFont(WithColor(Binding::WindowControlFont,
                WindowLayout::ToColor(WindowLayout::NumberLabelColour(row.LabelColour))));
            label->SetCaption(ToText(CameraText(row.Number)));
            label->SetPlace(row.LabelPlace.Left, row.LabelPlace.Top);
            return label;
        };
    }
    for (const TLegendEntry& entry : LegendEntries()) {
        // A legend icon opens the menu, but no button does anything on it.
        makers[entry.IconControl] = [this, &entry] { return MakeIcon(entry.Icon, entry.IconPlace); };
        makers[entry.CaptionLabel] = [this, &entry] {
            auto* caption = new TLabel(ClientArea());
            caption->SetCaption(ToText(entry.Caption));
            caption->SetPlace(entry.CaptionPlace.Left, entry.CaptionPlace.Top);
            return caption;
        };
    }

    for (std::string_view name : SiteStackingOrder()) {
        TControl* control = makers.at(name)();
        control->SetName(ToText(name));
        FSiteControls.emplace(name, control);
    }
}

TImage* TForm1::MakeIcon(std::string_view picture, TPlace place)
{
    auto* icon = new TImage(ClientArea());
    icon->SetPicture(LoadPicture(PicturePath(picture)));
    icon->SetTransparent(true);
    icon->move(place.Left, place.Top);
    icon->SetPopupMenu(PopupMenu1);
    return icon;
}

// The kind decides which mouse events the marker answers. The handlers copy kind and camera, so
// they do not depend on the row later. Only a click can change a display; a mouse-up shows
// nothing.
void TForm1::BindMarker(TImage* marker, const TCameraMarker& row)
{
    const TCameraKind kind = row.Kind;
    const TCameraNumber camera = row.Number;
    const TMarkerBindings bindings = BindingsOf(kind);
    TMarkerHandlerNames names;
    if (bindings.Click) {
        names.Click = ClickHandlerName(camera);
        marker->OnClick = [this, kind, camera] { ShowUpdate(MarkerClick(kind, camera)); };
    }
    if (bindings.MouseUp) {
        names.MouseUp = MouseUpHandlerName(camera);
        marker->OnMouseUp = [kind, camera](TMouseButton, int, int) { MarkerMouseUp(kind, camera); };
    }
    // Stored even when neither event is bound, so MarkerHandlers can tell a marker without
    // handlers from a name that is no marker.
    FMarkerHandlers.emplace(row.Marker, std::move(names));
}

// Makes the control, places it as its row says and stores it in the form's field the row points
// to. Later steps read that field, so a panel has to be placed before anything that names it as
// parent.
template <typename Control>
Control* TForm1::Place(QWidget* parent, const WindowBinding::TPlacedControl<Control>& row)
{
    auto* control = new Control(parent);
    const WindowLayout::TBounds& bounds = row.Row->Bounds;
    control->SetName(ToText(row.Row->Name));
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    this->*row.Field = control;
    return control;
}

TLabel* TForm1::Place(QWidget* parent, const WindowBinding::TCaption& row)
{
    auto* label = new TLabel(parent);
    label->SetName(ToText(row.Row->Name));
    label->SetCaption(ToText(row.Row->Text));
    label->SetPlace(row.Row->Left, row.Row->Top);
    this->*row.Field = label;
    return label;
}

void TForm1::BuildControlPanel()
{
    // Fills Panel1, the parent of everything placed below.
    Place(ClientArea(), Binding::ControlPanelBinding);
    for (const Binding::TCaption& heading : Binding::HeadingBindings)
        Place(Panel1, heading)->SetControlFont(Binding::HeadingControlFont);

    Place(Panel1, Binding::ResetButtonBinding);
    SpeedButton0->SetControlFont(Binding::ResetButtonControlFont);
    SpeedButton0->SetCaption(QStringLiteral("0"));
    SpeedButton0->SetPopupMenu(PopupMenu1);
    SpeedButton0->OnClick = [this] { SpeedButton0Click(); };
    SpeedButton0->OnMouseUp
        = [this](TMouseButton button, int x, int y) { SpeedButton0MouseUp(button, x, y); };
    Place(Panel1, Binding::ResetCaptionBinding);

    for (const Binding::TDisplayPlace& display : Binding::DisplayBindings) {
        TMemo* memo = Place(Panel1, display.Control);
        memo->SetControlFont(Binding::DisplayControlFont);
        memo->SetColor(WindowLayout::ToColor(WindowLayout::DisplayColour));
        memo->SetText(QStringLiteral("0"));
    }
}

void TForm1::BuildPreviewPanel()
{
    Place(ClientArea(), Binding::PreviewPanelBinding);
    Place(Panel2, Binding::PreviewCaptionBinding);
    // The picture control takes its picture's size, which is the layout's.
    Place(Panel2, Binding::PreviewPictureBinding)
        ->SetPicture(LoadPicture(QStringLiteral(":/assets/preview.jpg")));
}

void TForm1::NameControlsForReaders()
{
    // A marker is its number followed by the legend caption of its kind; its
    // number label is then read only as part of that name. An inactive kind
    // has no legend entry: its marker is the bare number, shown as disabled.
    for (const TCameraMarker& row : CameraCatalogue()) {
        TControl& marker = *SiteControl(row.Marker);
        std::vector<TControl*> labels { SiteControl(row.Label) };
        // The iterator from one call is compared with the end from another, so LegendEntries must
        // give the same container each time.
        const auto legend = std::ranges::find(LegendEntries(), row.Kind, &TLegendEntry::Kind);
        if (legend != LegendEntries().end())
            labels.push_back(SiteControl(legend->CaptionLabel));
        else
            SetReaderInactive(marker);
        SetReaderLabels(marker, std::move(labels), lrOnlyInName);
    }
    for (const TLegendEntry& entry : LegendEntries())
        SetReaderLabels(*SiteControl(entry.IconControl), { SiteControl(entry.CaptionLabel) });

    for (const Binding::TDisplayPlace& display : Binding::DisplayBindings)
        SetReaderLabels(*(this->*display.Control.Field), { this->*display.Heading });
    SetReaderLabels(*SpeedButton0, { Label6 });
    SetReaderLabels(*Image101, { Label10 });
}

std::vector<TControl*> TForm1::KeyboardOrder() const
{
    // Every control the mouse acts on: the markers by camera number, the
    // inactive ones too (they open the menu), the legend icons, then Reset.
    std::vector<const TCameraMarker*> rows;
    for (const TCameraMarker& row : CameraCatalogue())
        rows.push_back(&row);
    // Sorts pointers by camera number, so rows 3, 1, 2 are visited as 1, 2, 3 while the catalogue
    // keeps its own order.
    std::ranges::sort(rows, {}, &TCameraMarker::Number);
    std::vector<TControl*> order;
    for (const TCameraMarker* row : rows)
        order.push_back(SiteControl(row->Marker));
    for (const TLegendEntry& entry : LegendEntries())
        order.push_back(SiteControl(entry.IconControl));
    order.push_back(SpeedButton0);
    return order;
}

// Gives null for an unknown name. NameControlsForReaders dereferences the result, so BuildSite
// must have made every marker and legend icon before it runs.
TControl* TForm1::SiteControl(std::string_view name) const
{
    const auto found = FSiteControls.find(name);
    return found == FSiteControls.end() ? nullptr : found->second;
}

std::optional<TForm1::TMarkerHandlerNames> TForm1::MarkerHandlers(std::string_view marker) const
{
    const auto found = FMarkerHandlers.find(marker);
    if (found == FMarkerHandlers.end())
        return std::nullopt;
    return found->second;
}

// The display must be one that has a binding, as the result of the search is used directly.
TMemo* TForm1::DisplayMemo(TDisplay display) const
{
    const auto shows = [display](const Binding::TDisplayPlace& row) { return row.Display == display; };
    return this->*std::ranges::find_if(Binding::DisplayBindings, shows)->Control.Field;
}

// An empty update leaves all displays as they are.
void TForm1::ShowUpdate(const std::optional<TDisplayUpdate>& update)
{
    if (update)
        DisplayMemo(update->Display)->SetText(QString::fromStdString(update->Text));
}

void TForm1::SpeedButton0Click()
{
    // Reset goes through the same selection call with camera number 0.
    ShowUpdate(SelectPtzCamera(0));
}

void TForm1::SpeedButton0MouseUp(TMouseButton, int, int)
{
    TouchCamera(0);
}

void TForm1::Out1_1Click()
{
    // The output is looked up by the menu item's field, so this handler does not state the routing
    // a second time.
    ShowUpdate(RouteCurrentCamera(Binding::ItemOutput(&TForm1::Out1_1)));
}

void TForm1::Out2_1Click()
{
    ShowUpdate(RouteCurrentCamera(Binding::ItemOutput(&TForm1::Out2_1)));
}

void TForm1::Out3_1Click()
{
    ShowUpdate(RouteCurrentCamera(Binding::ItemOutput(&TForm1::Out3_1)));
}

void TForm1::Aux1Click()
{
    ShowUpdate(RouteCurrentCamera(Binding::ItemOutput(&TForm1::Aux1))); // the auxiliary output has no display
}

void TForm1::FormKeyPress(char& key)
{
    // No key is filtered out here; KeyDigit gets each one and decides whether a display changes.
    ShowUpdate(KeyDigit(key));
}

void TForm1::Timer1Timer()
{
    // Nothing here stops the timer, so this runs for as long as the window lives, and a tick
    // without an update changes nothing on screen.
    ShowUpdate(TickEntry());
}
