// The keyboard's shift state from the system: the lock keys' toggles as the
// calling thread's input state has them (GetKeyState), the shift keys as
// they are held at this moment (GetAsyncKeyState).
#include "platform/win32/win32.h"

namespace lxv::platform {

namespace {

bool toggled(int key) { return (GetKeyState(key) & 0x0001) != 0; }
bool held(int key) { return (static_cast<unsigned short>(GetAsyncKeyState(key)) & 0x8000u) != 0; }

} // namespace

uint8_t read_shift_flags() {
  uint8_t flags = 0;
  if (held(VK_RSHIFT))
    flags |= kRightShiftDown;
  if (held(VK_LSHIFT))
    flags |= kLeftShiftDown;
  if (held(VK_CONTROL))
    flags |= kControlDown;
  if (held(VK_MENU))
    flags |= kAltDown;
  if (toggled(VK_SCROLL))
    flags |= kScrollLockOn;
  if (toggled(VK_NUMLOCK))
    flags |= kNumLockOn;
  if (toggled(VK_CAPITAL))
    flags |= kCapsLockOn;
  return flags;
}

// Windows answers at every call: the state is the system's own.
KeyboardState read_keyboard() { return {read_shift_flags(), KeySource::windows}; }

} // namespace lxv::platform
