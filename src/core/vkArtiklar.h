#pragma once
// What killed runs leave behind, removed at sign-in: files under their working name whose
// process is gone (backups and their archives in the database's backup folder, exports in
// the program's folders), a restore's work copy in _Takas older than ten minutes, and on
// PostgreSQL the databases of an interrupted restore (vk_geriyukle_*, vk_eski_*) that carry
// the program's proof of making them, whose run is over, that nobody is connected to and
// that are older than ten minutes. Every removal is noted in the error log. Working files in
// folders the user chose are found through the record of working names the program keeps
// in _Takas.

class Connection;

// Starts the record of working names (WorkingFile::setRecord); once at start-up.
void vkCalismaKaydiniKur();

// master: the open server connection on PostgreSQL; not used for SQLite. Never throws.
void vkArtiklariTemizle(Connection *master);
