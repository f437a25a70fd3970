-- Account database schema: operators, accounting years, edition

-- operators
CREATE TABLE czyb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user TEXT COLLATE NOCASE,
    password TEXT,
    xm TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_czyb_user ON czyb (user);

-- accounting years: bz 0 open, 1 closed
CREATE TABLE CountInfo (
    year INTEGER CHECK (typeof(year) IN ('integer','real','null')),
    BeginDate TEXT COLLATE NOCASE,
    EndDate TEXT COLLATE NOCASE,
    bz INTEGER DEFAULT 0 CHECK (typeof(bz) IN ('integer','real','null')),
    BakDataName TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_CountInfo_year ON CountInfo (year);

-- edition number, one row
CREATE TABLE edition (
    EditionNo TEXT COLLATE NOCASE
);
