#pragma once
// TCustomForm / TForm: a top-level window with a frame, a caption and one persistent surface
// (a pf24bit bitmap of the client area) that every control on it draws on. TScreen: the screen
// metrics. TApplication lives in Application.hpp and is included here, as the loop and the forms
// go together.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumInfo.hpp"
#include "platform/gdi/Region.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Controls.hpp"

namespace lu {

enum TPosition : std::uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter,
};
const TEnumInfo& EnumInfoOf(TPosition);

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

constexpr std::int32_t kDefaultSnapBuffer = 10;

class TCustomForm : public TCustomControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  std::string ClassName() const override { return "TCustomForm"; }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons v);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  bool ScreenSnap() const { return FScreenSnap; }
  void SetScreenSnap(bool v) { FScreenSnap = v; }
  std::int32_t SnapBuffer() const { return FSnapBuffer; }
  void SetSnapBuffer(std::int32_t v) { FSnapBuffer = v; }
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool v) { FDoubleBuffered = v; }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool v) { FAutoScroll = v; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool v) { FKeyPreview = v; }

  // The frame around the client area for the current border style.
  TFrameExtents Frame() const;
  TRect ClientRect() const override;
  void SetClientWidth(std::int32_t v) override;
  void SetClientHeight(std::int32_t v) override;
  TPoint ClientOrigin() const override;
  // A form file may give the client size before the border style; the size asked for while
  // loading is applied again once every property is read, with the frame the form ends up
  // with, and before any Loaded: a component whose Loaded sizes the form (a skin) has the last
  // word.
  void PropertiesRead() override;

  // Shows the form (placing it by Position the first time), brings it to the front, and
  // paints it before returning.
  void Show();
  void Hide();
  // Asks OnCloseQuery, then OnClose decides (default caHide; caFree frees the form later, from
  // the loop). Closing the main form ends Application->Run.
  void Close();
  // Frees the form from the loop, once the message being handled is done.
  void Release();

  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // Moves the focus to Control (nullptr: the form itself), sending WM_KILLFOCUS / WM_SETFOCUS.
  void FocusControl(TWinControl* Control);

  // The client surface; nullptr until the form has a window.
  TBitmap* Surface() { return FSurface.get(); }
  TWindowId WindowId() const { return FWindow; }
  // The window's shape (window coordinates), empty when it has none.
  const std::vector<TRect>& WindowShape() const { return FShape; }
  bool HasWindowShape() const { return FHasShape; }
  // Takes ownership of Rgn (window coordinates; nullptr gives the plain rectangle back).
  void SetWindowRegion(HRGN Rgn, bool Redraw);
  HRGN WindowRegion() const { return FRegion; }
  // True when the screen point lies inside the window and its shape.
  bool ContainsScreenPoint(TPoint P) const;

  // Adds R (surface coordinates) to what the next present shows.
  void AddPresentRect(const TRect& R);
  void Present();

  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

  // Frees the form when its release message comes round.
  void WndProc(TMessage& Message) override;

 protected:
  void BoundsApplied() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyHandle() override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  virtual void WMSysCommand(TMessage& Message);
  virtual void WMClose(TMessage& Message);

 private:
  friend class TApplication;
  friend class TWinControl;
  void PlaceByPosition();
  void RecreateWindow();
  // The back-end window of the form CreateParams named as WndParent (the owner), 0 for none.
  TWindowId OwnerWindowId() const;
  void ResizeSurface();
  void SyncWindowBounds();
  void RunMoveLoop();
  TPoint SnapToWorkArea(TPoint TopLeft) const;

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  bool FScreenSnap = false;
  std::int32_t FSnapBuffer = kDefaultSnapBuffer;
  bool FDoubleBuffered = false;
  bool FAutoScroll = false;
  bool FKeyPreview = false;
  bool FPlaced = false;
  TWinControl* FActiveControl = nullptr;
  std::unique_ptr<TBitmap> FSurface;
  TWindowId FWindow = 0;
  HRGN FRegion = nullptr;
  std::vector<TRect> FShape;
  bool FHasShape = false;
  TRect FPresentRect;
  std::int32_t FLoadedClientWidth = -1;
  std::int32_t FLoadedClientHeight = -1;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
  std::string ClassName() const override { return "TForm"; }
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}
  std::string ClassName() const override { return "TScreen"; }
  std::int32_t Width() const;
  std::int32_t Height() const;
  TRect WorkAreaRect() const;
  std::int32_t WorkAreaLeft() const { return WorkAreaRect().Left; }
  std::int32_t WorkAreaTop() const { return WorkAreaRect().Top; }
  std::int32_t WorkAreaWidth() const { return WorkAreaRect().Width(); }
  std::int32_t WorkAreaHeight() const { return WorkAreaRect().Height(); }
  TCustomForm* ActiveForm() const { return Application->ActiveForm(); }
  std::int32_t FormCount() const { return static_cast<std::int32_t>(Application->Forms().size()); }
  std::int32_t PixelsPerInch() const { return 96; }
};

// Reads the current application's back-end.
extern TScreen* Screen;

}  // namespace lu
