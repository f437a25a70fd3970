-- Factory rows written when both databases are first created

-- @account

-- the administrator: password placeholder replaced by the salted hash of an empty password
INSERT INTO czyb (user, password, xm, bz) VALUES ('system', '@SYSTEM_PASSWORD@', '系统管理员', '');

INSERT INTO edition (EditionNo) VALUES ('1.0');

-- @year

-- system settings: not started, two decimal places for amounts and quantities, no company details
INSERT INTO xtglb (qybz, jews, xsws, dwmc, dwdz, lxr, lxrdh) VALUES (0, 2, 2, '', '', '', '');
