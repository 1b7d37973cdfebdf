ALTER TABLE tblCari ADD KefilAdiSoyadi varchar (100) NULL;
ALTER TABLE tblCari ADD KefilTcVd varchar (11) NULL;
