// The one translation unit that compiles the stb picture encoder (screenshots). Pictures are
// decoded by SDL_image in Texture.cpp.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
