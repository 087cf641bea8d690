// The cashier information window frm14: the text of the till's news file, shown
// once under "INFORMACJE DLA KASJERA"; the file is removed afterwards.
#pragma once

// Shows the news file's text in frm14 (a window replaced by each call that finds
// text) and removes the file; a missing or empty file shows nothing.
void show_cashier_info();
// "Zamknij": waits 165 ms, then hides frm14.
void infkomb_Click(int index = -1);
