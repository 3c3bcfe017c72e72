// The maker's addresses, set when the program is built.
#pragma once

// Host name of the maker's web site; its address is "http://" + SiteAddress.
inline constexpr char SiteAddress[] = VARNELO_SITE_ADDRESS;
inline constexpr char MailAddress[] = VARNELO_MAIL_ADDRESS;
