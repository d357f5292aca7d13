-- A history file of schema version 1, as the program wrote it before the
-- day totals: five days of minutes in Berlin's zone (the day summer time
-- began among them, a minute after local midnight that is still the day
-- before in UTC), a day's pauses, and a day of 2023 folded into its row.
-- The tests build a file from it and let the program take it over.
PRAGMA journal_mode=WAL;
BEGIN TRANSACTION;
CREATE TABLE minuten(
    minute INTEGER PRIMARY KEY,
    versatz INTEGER NOT NULL,
    tasten INTEGER NOT NULL DEFAULT 0,
    tasten_gewichtet INTEGER NOT NULL DEFAULT 0,
    klicks INTEGER NOT NULL DEFAULT 0,
    klicks_gewichtet INTEGER NOT NULL DEFAULT 0,
    erinnerungen INTEGER NOT NULL DEFAULT 0,
    uebungen INTEGER NOT NULL DEFAULT 0,
    aus INTEGER NOT NULL DEFAULT 0
);
INSERT INTO minuten VALUES(28529820,60,50,100,4,4,0,0,0);
INSERT INTO minuten VALUES(28529821,60,30,60,0,0,0,0,0);
INSERT INTO minuten VALUES(28530779,60,12,24,1,1,0,0,0);
INSERT INTO minuten VALUES(28530780,120,20,40,2,2,4,0,0);
INSERT INTO minuten VALUES(28633320,120,100,200,10,10,1,1,0);
INSERT INTO minuten VALUES(28633321,120,3,6,0,0,0,0,1);
INSERT INTO minuten VALUES(28633710,120,7,14,25,25,2,0,0);
INSERT INTO minuten VALUES(28634279,120,5,10,0,0,0,0,0);
INSERT INTO minuten VALUES(28634310,120,9,18,1,1,0,0,0);
CREATE TABLE tage(
    tag INTEGER PRIMARY KEY,
    tasten INTEGER NOT NULL DEFAULT 0,
    tasten_gewichtet INTEGER NOT NULL DEFAULT 0,
    klicks INTEGER NOT NULL DEFAULT 0,
    klicks_gewichtet INTEGER NOT NULL DEFAULT 0,
    aktive_minuten INTEGER NOT NULL DEFAULT 0,
    erinnerungen INTEGER NOT NULL DEFAULT 0,
    uebungen INTEGER NOT NULL DEFAULT 0,
    pausen INTEGER NOT NULL DEFAULT 0,
    pausen_minuten INTEGER NOT NULL DEFAULT 0,
    aus_minuten INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tage VALUES(19362,40,80,5,5,2,1,1,0,0,0);
INSERT INTO tage VALUES(19884,0,0,0,0,0,0,0,1,15,3);
PRAGMA user_version=1;
COMMIT;
