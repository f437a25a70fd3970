-- Year database schema: settings, layouts, master data, stock and documents

-- system settings, one row
CREATE TABLE xtglb (
    qybz INTEGER CHECK (typeof(qybz) IN ('integer','real','null')),
    jews INTEGER CHECK (typeof(jews) IN ('integer','real','null')),
    xsws INTEGER CHECK (typeof(xsws) IN ('integer','real','null')),
    dwmc TEXT COLLATE NOCASE,
    dwdz TEXT COLLATE NOCASE,
    lxr TEXT COLLATE NOCASE,
    lxrdh TEXT COLLATE NOCASE
);

-- column layouts, one row per grid column
CREATE TABLE GridSet (
    FormName TEXT COLLATE NOCASE,
    GridName TEXT COLLATE NOCASE,
    Cols INTEGER CHECK (typeof(Cols) IN ('integer','real','null')),
    ColName TEXT COLLATE NOCASE,
    ColsSign TEXT COLLATE NOCASE,
    FieldName TEXT COLLATE NOCASE,
    Alignment INTEGER CHECK (typeof(Alignment) IN ('integer','real','null')),
    Visible INTEGER CHECK (typeof(Visible) IN ('integer','real','null')),
    Vis INTEGER CHECK (typeof(Vis) IN ('integer','real','null')),
    ColWidth INTEGER CHECK (typeof(ColWidth) IN ('integer','real','null')),
    PrintSign INTEGER CHECK (typeof(PrintSign) IN ('integer','real','null')),
    PrintWidth REAL CHECK (typeof(PrintWidth) IN ('integer','real','null')),
    cols_sys INTEGER CHECK (typeof(cols_sys) IN ('integer','real','null')),
    ColName_Sys TEXT COLLATE NOCASE,
    Width_Sys INTEGER CHECK (typeof(Width_Sys) IN ('integer','real','null')),
    Alignment_Sys INTEGER CHECK (typeof(Alignment_Sys) IN ('integer','real','null')),
    Vis_Sys INTEGER CHECK (typeof(Vis_Sys) IN ('integer','real','null')),
    PrintWidth_Sys REAL CHECK (typeof(PrintWidth_Sys) IN ('integer','real','null')),
    PrintSign_Sys INTEGER CHECK (typeof(PrintSign_Sys) IN ('integer','real','null'))
);

CREATE INDEX ix_GridSet_form ON GridSet (FormName, GridName, Cols);

-- print elements of the grid report, one row per window and element
CREATE TABLE Reportset (
    frmName TEXT COLLATE NOCASE,
    obj TEXT COLLATE NOCASE,
    obj_Name TEXT COLLATE NOCASE,
    visble INTEGER CHECK (typeof(visble) IN ('integer','real','null')),
    "Left" INTEGER CHECK (typeof("Left") IN ('integer','real','null')),
    top INTEGER CHECK (typeof(top) IN ('integer','real','null')),
    Height INTEGER CHECK (typeof(Height) IN ('integer','real','null')),
    Width INTEGER CHECK (typeof(Width) IN ('integer','real','null')),
    Font_Size INTEGER CHECK (typeof(Font_Size) IN ('integer','real','null')),
    Font_Name TEXT COLLATE NOCASE,
    Font_Bold INTEGER CHECK (typeof(Font_Bold) IN ('integer','real','null')),
    Font_WordWrap TEXT COLLATE NOCASE,
    VerticalAlignment INTEGER CHECK (typeof(VerticalAlignment) IN ('integer','real','null')),
    Alignment INTEGER CHECK (typeof(Alignment) IN ('integer','real','null')),
    x1 INTEGER CHECK (typeof(x1) IN ('integer','real','null')),
    x2 INTEGER CHECK (typeof(x2) IN ('integer','real','null')),
    y1 INTEGER CHECK (typeof(y1) IN ('integer','real','null')),
    y2 INTEGER CHECK (typeof(y2) IN ('integer','real','null')),
    Lineweight INTEGER CHECK (typeof(Lineweight) IN ('integer','real','null')),
    LineStyle INTEGER CHECK (typeof(LineStyle) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_Reportset_frm_obj ON Reportset (frmName, obj);

-- page settings, one row per printed form
CREATE TABLE Report (
    frmName TEXT COLLATE NOCASE,
    TopMargin REAL CHECK (typeof(TopMargin) IN ('integer','real','null')),
    LeftMargin REAL CHECK (typeof(LeftMargin) IN ('integer','real','null')),
    BottomMargin REAL CHECK (typeof(BottomMargin) IN ('integer','real','null')),
    RightMargin REAL CHECK (typeof(RightMargin) IN ('integer','real','null')),
    PaperSize INTEGER CHECK (typeof(PaperSize) IN ('integer','real','null')),
    Orientation INTEGER CHECK (typeof(Orientation) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_Report_frm ON Report (frmName);

-- warehouses
CREATE TABLE ckglb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ckbh TEXT COLLATE NOCASE,
    ckmc TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_ckglb_ckbh ON ckglb (ckbh);

CREATE UNIQUE INDEX ux_ckglb_ckmc ON ckglb (ckmc);

-- employees
CREATE TABLE ygxxb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygmc TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    ssbm TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_ygxxb_ygbh ON ygxxb (ygbh);

CREATE UNIQUE INDEX ux_ygxxb_ygmc ON ygxxb (ygmc);

-- departments
CREATE TABLE bmxxb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    bmbh TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE,
    bmfzr TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_bmxxb_bmbh ON bmxxb (bmbh);

CREATE UNIQUE INDEX ux_bmxxb_bmmc ON bmxxb (bmmc);

-- units of measure
CREATE TABLE fz_dwb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    dwmc TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_fz_dwb_dwmc ON fz_dwb (dwmc);

-- goods categories
CREATE TABLE spxxb_lb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nkey TEXT COLLATE NOCASE,
    ntext TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    nexpanded INTEGER DEFAULT 0 CHECK (typeof(nexpanded) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_spxxb_lb_nkey ON spxxb_lb (nkey);

CREATE UNIQUE INDEX ux_spxxb_lb_ntext ON spxxb_lb (ntext);

CREATE UNIQUE INDEX ux_spxxb_lb_pysz ON spxxb_lb (pysz);

-- partner categories: dwlx 1 suppliers, 2 customers
CREATE TABLE wldwb_lb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nkey TEXT COLLATE NOCASE,
    ntext TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    nexpanded INTEGER DEFAULT 0 CHECK (typeof(nexpanded) IN ('integer','real','null')),
    dwlx INTEGER CHECK (typeof(dwlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_wldwb_lb_nkey ON wldwb_lb (dwlx, nkey);

CREATE UNIQUE INDEX ux_wldwb_lb_ntext ON wldwb_lb (dwlx, ntext);

CREATE UNIQUE INDEX ux_wldwb_lb_pysz ON wldwb_lb (dwlx, pysz);

-- goods
CREATE TABLE spxxb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spbh TEXT COLLATE NOCASE,
    spmc TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    spdw TEXT COLLATE NOCASE,
    ggxh TEXT COLLATE NOCASE,
    tm TEXT COLLATE NOCASE,
    sb TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE,
    lbkey TEXT COLLATE NOCASE,
    sxbj REAL CHECK (typeof(sxbj) IN ('integer','real','null')),
    xxbj REAL CHECK (typeof(xxbj) IN ('integer','real','null')),
    ysrkj REAL CHECK (typeof(ysrkj) IN ('integer','real','null')),
    ysckj REAL CHECK (typeof(ysckj) IN ('integer','real','null')),
    fjsx1 TEXT COLLATE NOCASE,
    fjsx2 TEXT COLLATE NOCASE,
    fjsx3 TEXT COLLATE NOCASE,
    fjsx4 TEXT COLLATE NOCASE,
    dqsl REAL NOT NULL DEFAULT 0 CHECK (typeof(dqsl) IN ('integer','real')),
    pjjj REAL NOT NULL DEFAULT 0 CHECK (typeof(pjjj) IN ('integer','real'))
);

CREATE UNIQUE INDEX ux_spxxb_spbh ON spxxb (spbh);

CREATE INDEX ix_spxxb_lbkey ON spxxb (lbkey);

-- trading partners: dwlx 1 suppliers, 2 customers
CREATE TABLE wldwb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    dwbh TEXT COLLATE NOCASE,
    dwmc TEXT COLLATE NOCASE,
    pysz TEXT COLLATE NOCASE,
    dwdz TEXT COLLATE NOCASE,
    jhdz TEXT COLLATE NOCASE,
    yb TEXT COLLATE NOCASE,
    dh TEXT COLLATE NOCASE,
    cz TEXT COLLATE NOCASE,
    wz TEXT COLLATE NOCASE,
    email TEXT COLLATE NOCASE,
    lxr TEXT COLLATE NOCASE,
    lxrsj TEXT COLLATE NOCASE,
    sh TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE,
    khyh TEXT COLLATE NOCASE,
    yhzh TEXT COLLATE NOCASE,
    fjsx1 TEXT COLLATE NOCASE,
    fjsx2 TEXT COLLATE NOCASE,
    lbkey TEXT COLLATE NOCASE,
    dwlx INTEGER CHECK (typeof(dwlx) IN ('integer','real','null')),
    qkje REAL DEFAULT 0 CHECK (typeof(qkje) IN ('integer','real','null')),
    flje REAL DEFAULT 0 CHECK (typeof(flje) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_wldwb_dwbh ON wldwb (dwlx, dwbh);

CREATE INDEX ix_wldwb_lbkey ON wldwb (dwlx, lbkey);

-- stock per warehouse and goods
CREATE TABLE ckglb_mx (
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    kcsl REAL NOT NULL DEFAULT 0 CHECK (typeof(kcsl) IN ('integer','real'))
);

CREATE UNIQUE INDEX ux_ckglb_mx_ck_sp ON ckglb_mx (ckid, spid);

CREATE INDEX ix_ckglb_mx_spid ON ckglb_mx (spid);

-- opening stock; qcje the amount its posting put in
CREATE TABLE qckcb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    qcsl REAL CHECK (typeof(qcsl) IN ('integer','real','null')),
    qcdj REAL CHECK (typeof(qcdj) IN ('integer','real','null')),
    qcje REAL CHECK (typeof(qcje) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_qckcb_ck_sp ON qckcb (ckid, spid);

CREATE INDEX ix_qckcb_spid ON qckcb (spid);

-- opening borrowed (lx 0) and lent (lx 1) goods
CREATE TABLE qcjhb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    lx INTEGER CHECK (typeof(lx) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_qcjhb_spid ON qcjhb (spid, lx);

-- emptied by data initialisation, otherwise unused
CREATE TABLE qckb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    bz TEXT COLLATE NOCASE
);

-- scratch lines of a line-grid layout change
CREATE TABLE temp_mx (
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    spbh TEXT COLLATE NOCASE,
    spmc TEXT COLLATE NOCASE,
    ggxh TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

-- Priced document lines keep in je the amount their stock posting used, so that a reversal
-- takes out the same amount after the amount places were changed.

-- purchase receipts (djlx 0) and purchase returns (djlx 1)
CREATE TABLE cgb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    dwid INTEGER CHECK (typeof(dwid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE,
    djlx INTEGER CHECK (typeof(djlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_cgb_djh ON cgb (djh);

-- The day of a generated number ("-yyyy-MMdd-" before its five-digit counter) and the tail of
-- the number: the next number of a day is read from this range (DocNumbering).
CREATE INDEX ix_cgb_numberday ON cgb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_cgb_ywrq ON cgb (ywrq);

CREATE INDEX ix_cgb_dwid ON cgb (dwid);

CREATE INDEX ix_cgb_ckid ON cgb (ckid);

CREATE INDEX ix_cgb_jbrid ON cgb (jbrid);

CREATE TABLE cgb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cgbid INTEGER CHECK (typeof(cgbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_cgb_mx_cgbid ON cgb_mx (cgbid);

CREATE INDEX ix_cgb_mx_spid ON cgb_mx (spid);

-- sales issues (djlx 0) and sales returns (djlx 1)
CREATE TABLE xsb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    dwid INTEGER CHECK (typeof(dwid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE,
    djlx INTEGER CHECK (typeof(djlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_xsb_djh ON xsb (djh);

CREATE INDEX ix_xsb_numberday ON xsb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_xsb_ywrq ON xsb (ywrq);

CREATE INDEX ix_xsb_dwid ON xsb (dwid);

CREATE INDEX ix_xsb_ckid ON xsb (ckid);

CREATE INDEX ix_xsb_jbrid ON xsb (jbrid);

CREATE TABLE xsb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    xsbid INTEGER CHECK (typeof(xsbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_xsb_mx_xsbid ON xsb_mx (xsbid);

CREATE INDEX ix_xsb_mx_spid ON xsb_mx (spid);

-- production receipts
CREATE TABLE scb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    bmid INTEGER CHECK (typeof(bmid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_scb_djh ON scb (djh);

CREATE INDEX ix_scb_numberday ON scb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_scb_ywrq ON scb (ywrq);

CREATE INDEX ix_scb_bmid ON scb (bmid);

CREATE INDEX ix_scb_ckid ON scb (ckid);

CREATE INDEX ix_scb_jbrid ON scb (jbrid);

CREATE TABLE scb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    scbid INTEGER CHECK (typeof(scbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_scb_mx_scbid ON scb_mx (scbid);

CREATE INDEX ix_scb_mx_spid ON scb_mx (spid);

-- requisition returns (djlx 0) and requisition issues (djlx 1)
CREATE TABLE lyb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    bmid INTEGER CHECK (typeof(bmid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE,
    djlx INTEGER CHECK (typeof(djlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_lyb_djh ON lyb (djh);

CREATE INDEX ix_lyb_numberday ON lyb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_lyb_ywrq ON lyb (ywrq);

CREATE INDEX ix_lyb_bmid ON lyb (bmid);

CREATE INDEX ix_lyb_ckid ON lyb (ckid);

CREATE INDEX ix_lyb_jbrid ON lyb (jbrid);

CREATE TABLE lyb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    lybid INTEGER CHECK (typeof(lybid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_lyb_mx_lybid ON lyb_mx (lybid);

CREATE INDEX ix_lyb_mx_spid ON lyb_mx (spid);

-- borrowing in (0), lent goods returned (1), lending out (2), returning borrowed goods (3)
CREATE TABLE jhb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    dwid INTEGER CHECK (typeof(dwid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE,
    djlx INTEGER CHECK (typeof(djlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_jhb_djh ON jhb (djh);

CREATE INDEX ix_jhb_numberday ON jhb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_jhb_ywrq ON jhb (ywrq);

CREATE INDEX ix_jhb_dwid ON jhb (dwid);

CREATE INDEX ix_jhb_ckid ON jhb (ckid);

CREATE INDEX ix_jhb_jbrid ON jhb (jbrid);

CREATE TABLE jhb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    jhbid INTEGER CHECK (typeof(jhbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_jhb_mx_jhbid ON jhb_mx (jhbid);

CREATE INDEX ix_jhb_mx_spid ON jhb_mx (spid);

-- damage (djlx 0) and overflow (djlx 1)
CREATE TABLE bsbyb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE,
    djlx INTEGER CHECK (typeof(djlx) IN ('integer','real','null'))
);

CREATE UNIQUE INDEX ux_bsbyb_djh ON bsbyb (djh);

CREATE INDEX ix_bsbyb_numberday ON bsbyb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_bsbyb_ywrq ON bsbyb (ywrq);

CREATE INDEX ix_bsbyb_ckid ON bsbyb (ckid);

CREATE INDEX ix_bsbyb_jbrid ON bsbyb (jbrid);

CREATE TABLE bsbyb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    bsbybid INTEGER CHECK (typeof(bsbybid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_bsbyb_mx_bsbybid ON bsbyb_mx (bsbybid);

CREATE INDEX ix_bsbyb_mx_spid ON bsbyb_mx (spid);

-- warehouse transfers
CREATE TABLE ckdbb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    fhckid INTEGER CHECK (typeof(fhckid) IN ('integer','real','null')),
    shckid INTEGER CHECK (typeof(shckid) IN ('integer','real','null')),
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_ckdbb_djh ON ckdbb (djh);

CREATE INDEX ix_ckdbb_numberday ON ckdbb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_ckdbb_ywrq ON ckdbb (ywrq);

CREATE INDEX ix_ckdbb_fhckid ON ckdbb (fhckid);

CREATE INDEX ix_ckdbb_shckid ON ckdbb (shckid);

CREATE INDEX ix_ckdbb_jbrid ON ckdbb (jbrid);

CREATE TABLE ckdbb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ckdbbid INTEGER CHECK (typeof(ckdbbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_ckdbb_mx_ckdbbid ON ckdbb_mx (ckdbbid);

CREATE INDEX ix_ckdbb_mx_spid ON ckdbb_mx (spid);

-- goods assembly and disassembly
CREATE TABLE czb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    czqhjje REAL CHECK (typeof(czqhjje) IN ('integer','real','null')),
    czhhjje REAL CHECK (typeof(czhhjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_czb_djh ON czb (djh);

CREATE INDEX ix_czb_numberday ON czb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_czb_ywrq ON czb (ywrq);

CREATE INDEX ix_czb_ckid ON czb (ckid);

CREATE INDEX ix_czb_jbrid ON czb (jbrid);

-- assembly lines before
CREATE TABLE czqb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    czbid INTEGER CHECK (typeof(czbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_czqb_mx_czbid ON czqb_mx (czbid);

CREATE INDEX ix_czqb_mx_spid ON czqb_mx (spid);

-- assembly lines after
CREATE TABLE czhb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    czbid INTEGER CHECK (typeof(czbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    sl REAL CHECK (typeof(sl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    je REAL CHECK (typeof(je) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_czhb_mx_czbid ON czhb_mx (czbid);

CREATE INDEX ix_czhb_mx_spid ON czhb_mx (spid);

-- stock counts
CREATE TABLE pdb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    djh TEXT COLLATE NOCASE,
    autodjh TEXT COLLATE NOCASE,
    ywrq TEXT COLLATE NOCASE,
    sjrq TEXT COLLATE NOCASE,
    jbrid INTEGER CHECK (typeof(jbrid) IN ('integer','real','null')),
    zdr TEXT COLLATE NOCASE,
    ckid INTEGER CHECK (typeof(ckid) IN ('integer','real','null')),
    hjje REAL CHECK (typeof(hjje) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE UNIQUE INDEX ux_pdb_djh ON pdb (djh);

CREATE INDEX ix_pdb_numberday ON pdb (substr(autodjh, -16, 11), substr(djh, -15));

CREATE INDEX ix_pdb_ywrq ON pdb (ywrq);

CREATE INDEX ix_pdb_ckid ON pdb (ckid);

CREATE INDEX ix_pdb_jbrid ON pdb (jbrid);

CREATE TABLE pdb_mx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    pdbid INTEGER CHECK (typeof(pdbid) IN ('integer','real','null')),
    spid INTEGER CHECK (typeof(spid) IN ('integer','real','null')),
    zmsl REAL CHECK (typeof(zmsl) IN ('integer','real','null')),
    pdsl REAL CHECK (typeof(pdsl) IN ('integer','real','null')),
    dj REAL CHECK (typeof(dj) IN ('integer','real','null')),
    bz TEXT COLLATE NOCASE
);

CREATE INDEX ix_pdb_mx_pdbid ON pdb_mx (pdbid);

CREATE INDEX ix_pdb_mx_spid ON pdb_mx (spid);
