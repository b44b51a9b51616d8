// The desktop links Debian's compiled stb; the browser build compiles the two parts the
// renderer uses here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO_WRITE_WARNING
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
