#include "vkBaglanti.h"

Connection *vkAnaBaglanti = nullptr;
Connection *vkMasterBaglanti = nullptr;
Dataset *vkSorgu = nullptr;
Dataset *vkMasterSorgu = nullptr;
Dataset *vkSorgu2 = nullptr;
