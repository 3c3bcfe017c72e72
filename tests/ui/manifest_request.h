// Whether this test program's manifest asks for UTF-8, as the program's does: ui_test
// says yes, ui_test_ansi, built without that request, says no.
#pragma once

extern const bool ManifestAsksForUtf8;
