/* The browser build's stb_image: the code of Debian's header, compiled
   once (the desktop links Debian's libstb, built from the same header). */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
