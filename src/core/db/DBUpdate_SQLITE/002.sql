INSERT INTO tblVKUpdates (KayitTarihi,Versiyon) Values (strftime('%Y-%m-%d %H:%M:%f','now','localtime'), '1')
