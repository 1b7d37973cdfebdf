ALTER TABLE tblCari ADD DovizBirimi nvarchar (5) NULL;
