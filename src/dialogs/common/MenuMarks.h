#pragma once
// Check marks in drop-down menus as the program's menus show them: a checked
// item shows its mark, an unchecked one shows nothing in the mark column (the
// toolkit's styles draw an empty box there).

class QMenu;

namespace tlrx {

// Draws menu's items, and those of its submenus, with marks for checked
// items only. The style is shared and lives as long as the application.
void ShowOnlyCheckedMarks(QMenu* menu);

}  // namespace tlrx
