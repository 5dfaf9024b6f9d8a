// The least size of a window that resizes: the window system makes it no smaller. A window sets it where
// its layout needs that room (its controls that keep their place would be cut, or covered by those that
// follow its edges), most often as it opens, to the size it was laid out for.
#pragma once

namespace rt {

class Window;

struct LeastSize {
    int width = 0;  // layout units; 0 by 0: no least size
    int height = 0;
};

void setLeastSize(Window& w, int width, int height);
// The window's least size, 0 by 0 when it set none.
LeastSize leastSize(const Window& w);

}  // namespace rt
