ALTER TABLE tblCari ADD KefilTcVd nvarchar (11) NULL
