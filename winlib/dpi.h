// Layout in the pixels of a 96-dpi screen, scaled once by the system's dpi.
#pragma once

// The system's dots per inch, read once (a DPI-aware process gets the real value).
int SystemDpi();

// A length given at 96 dpi, in the pixels of this screen.
int DpiScale(int valueAt96);
