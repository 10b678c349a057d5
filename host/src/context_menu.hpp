// The window's context menu: what each host offers, in this order, where it applies (Copy
// with a selection, Paste in a text field, the link's entry on a link). Nothing else: the
// engines' other entries fetch outside addresses or open windows the host does not have.
#pragma once

#include <array>

namespace motoquill::host {

enum class MenuEntry { Copy, Paste, SelectAll, CopyLinkLocation };

inline constexpr std::array<MenuEntry, 4> kMenuEntries{MenuEntry::Copy, MenuEntry::Paste, MenuEntry::SelectAll,
                                                       MenuEntry::CopyLinkLocation};

// Select All applies everywhere, so the menu is never empty.
inline constexpr MenuEntry kAlwaysOffered = MenuEntry::SelectAll;

}  // namespace motoquill::host
