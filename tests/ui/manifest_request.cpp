// Built into each test program with the manifest it links.
#include "tests/ui/manifest_request.h"

#ifdef VARNELO_MANIFEST_WITHOUT_UTF8
const bool ManifestAsksForUtf8 = false;
#else
const bool ManifestAsksForUtf8 = true;
#endif
