ALTER TABLE tblCari ADD DovizBirimi varchar(5) NULL;
