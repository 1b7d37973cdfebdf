CREATE TABLE tblParametreler(
	ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
	KullaniciID int,
	GrupAdi varchar(100) COLLATE TURKISH,
	Adi	varchar(150) COLLATE TURKISH,
	Degeri Text COLLATE TURKISH,
	Items varchar(250) COLLATE TURKISH,
	InputType smallint
);
CREATE INDEX ix_tblParametreler_Adi ON tblParametreler (Adi, KullaniciID);
