// A face name written into the page's style sheet as the value of font-family, in
// Windows-1251, so that the browser reads the name back whole and nothing else.
#pragma once

#include <string>
#include <string_view>

// The face name, as the system gives it, as the cells' rule writes it. Letters, digits
// and hyphens within a word, single spaces between words and every letter Windows-1251
// has go in as they are: "Verdana", "Times New Roman" and the Cyrillic names keep the
// bytes they always had. Everything else is escaped: a letter Windows-1251 lacks,
// punctuation and control characters (a quote, backslash, semicolon or brace would end
// the rule, "<" could end the style element), a digit that starts a word or a hyphen
// that starts one before anything but a letter or underscore, and a space at either end
// or before another. A name whose first word is a keyword of font-family ("Serif",
// "Cursive Standard", "inherit") or starts with a hyphen ("-webkit-body") is quoted as
// well, since the keyword wins over an escaped name.
std::string CssFamilyName(std::u16string_view faceName);

// Backslash, the code point in hexadecimal, and the space that ends the escape:
// U+4E2D is "\4E2D ". A space after it in the name stays a space of the name.
std::string CssEscape(char32_t character);
