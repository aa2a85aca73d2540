#pragma once

#include <QIcon>

// The pictures of the quick-search menus, by role (memo/SearchMenus.h: TSearchIcon), drawn by
// the program itself.
QIcon QuickSearchIcon(int index);

// The strip shown under the search box while a word is entered: the buttons below now search.
QPixmap FilterNextPicture(int width, int height);
