INSERT INTO tblVKUpdates (KayitTarihi,Versiyon) Values (LOCALTIMESTAMP(3) ,'1');
