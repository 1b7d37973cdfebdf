CREATE TABLE tblVKUpdates(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	KayitTarihi datetime,
	Versiyon int
)
