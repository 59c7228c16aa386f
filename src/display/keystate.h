// Key state: whether a lock key is on or a shift key is held down.
#ifndef LXV_DISPLAY_KEYSTATE_H
#define LXV_DISPLAY_KEYSTATE_H

namespace lxv {

// Whether the key lpString names (matched whole and without regard to
// case) is on or held down, read afresh from the keyboard. A name that
// matches none of the seven, the empty one and null included, answers for
// "ScrollLock".
bool key_is_on(const char *lpString);

} // namespace lxv

#endif
