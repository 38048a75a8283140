// The licence text the page's About window shows: LICENSE and the notices of what the page
// carries, embedded at build time.
#pragma once

#include <string_view>

namespace kobalux::web {

std::u16string_view licenceText();

}  // namespace kobalux::web
