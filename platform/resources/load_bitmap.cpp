// LoadBitmap: a BITMAP resource becomes a device bitmap in the display's format.
#include "platform/resources/images.h"
#include "platform/resources/resources.h"
#include "platform/win32.h"

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;  // resources are found by number only
  const taviro::res::Resource* resource =
      taviro::res::FindResource(taviro::res::kBitmap, int(LOWORD(name)));
  if (resource == nullptr || resource->data == nullptr) return nullptr;
  taviro::res::DibImage dib;
  if (!taviro::res::BitmapFileDib(*static_cast<const taviro::res::FileData*>(resource->data), &dib))
    return nullptr;
  HDC screen = CreateCompatibleDC(nullptr);
  if (screen == nullptr) return nullptr;
  HBITMAP bitmap = CreateDIBitmap(screen, &dib.Info()->bmiHeader, CBM_INIT, dib.bits, dib.Info(),
                                  DIB_RGB_COLORS);
  DeleteDC(screen);
  return bitmap;
}
