#pragma once
// The statement of the "Ödeme Raporu" list screen, taken from the screen itself.

#include <QString>

class TAnaForm;

// The statement the screen builds on the connected engine for its search, with every date
// bound opened wide (1900 to 2100) so that every movement comes, and its bound values (our
// own dates) written in as literals, so that the engine's own programs can run the same text.
// Empty when the screen built none.
QString ekranSorgusu(TAnaForm &ana);
