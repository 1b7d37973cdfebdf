#pragma once
// Process-wide connection state.

class Connection;
class Dataset;

extern Connection *vkAnaBaglanti;    // the working database
extern Connection *vkMasterBaglanti; // server maintenance database (creation, backup, restore)
extern Dataset *vkSorgu;             // shared query on the main connection
extern Dataset *vkMasterSorgu;       // shared query on the master connection
extern Dataset *vkSorgu2;            // second shared query on the main connection
