-- Knowledge base (basicdat.MDB): diseases, their prescriptions, the expert's symptoms and
-- rules, points and herbs. Read-mostly: only the disease editors and the herb entry write here.
-- Columns are numbered "1", "2", ... and read by position. A disease is known everywhere by its
-- number (jbmc "2", a 16-bit integer). Code lists are codes joined by ',' with no blanks and no
-- trailing comma. Names and codes compare without regard to case.

-- One disease class, the root of a branch of the disease tree; the first six rows form the tree.
CREATE TABLE bflc (
  "1" TEXT COLLATE NOCASE,  -- class name
  "2" INTEGER               -- class number, as in jbmc "3"
) STRICT;

-- One disease; table order is the order of the disease tree and lists.
CREATE TABLE jbmc (
  "1" TEXT COLLATE NOCASE,                          -- disease name, unique
  "2" INTEGER CHECK ("2" BETWEEN -32768 AND 32767), -- disease number, unique
  "3" INTEGER                                       -- disease class (bflc "2"), 1 to 6
) STRICT;

CREATE UNIQUE INDEX jbmc_1 ON jbmc ("1");
CREATE UNIQUE INDEX jbmc_2 ON jbmc ("2");

-- The standard point prescription of one disease. The disease number is sought both as a
-- number and as its decimal text; the INTEGER column stores and compares both as the number.
CREATE TABLE bdcf (
  "1" INTEGER,  -- disease number
  "2" TEXT,     -- body-point codes, at most 60
  "3" TEXT      -- ear-point codes (earpoints "2"), at most 20; Null or empty when none
) STRICT;

CREATE UNIQUE INDEX bdcf_1 ON bdcf ("1");

-- The herbal prescription of one syndrome of a disease, or of the disease as a whole when the
-- syndrome name is Null (the row the add-disease window writes).
CREATE TABLE zycf (
  "1" TEXT,                 -- disease number as decimal text; one row per syndrome
  "2" TEXT COLLATE NOCASE,  -- syndrome name (bxcfnew "2")
  "3" TEXT                  -- herb codes (zymc "1"), at most 40
) STRICT;

CREATE INDEX zycf_1 ON zycf ("1");
CREATE INDEX zycf_2 ON zycf ("2");

-- One herb. Herbs added by the program get the codes "#0", "#1", ...; delivered herbs carry
-- codes that do not begin with '#'.
CREATE TABLE zymc (
  "1" TEXT COLLATE NOCASE,  -- code
  "2" TEXT COLLATE NOCASE,  -- Latin name
  "3" TEXT,                 -- function
  "4" TEXT,                 -- range of dosage
  "5" TEXT COLLATE NOCASE   -- Pin Yin name
) STRICT;

CREATE UNIQUE INDEX zymc_1 ON zymc ("1");
CREATE INDEX zymc_2 ON zymc ("2");
CREATE INDEX zymc_5 ON zymc ("5");

-- One acupoint with its location and function; codes of extra points begin "EX". A point
-- without a row here is taken for an ear point by the prescription grids.
CREATE TABLE xwxc (
  "1" TEXT COLLATE NOCASE,  -- point code
  "2" TEXT,                 -- location
  "3" TEXT,                 -- function
  "4" TEXT                  -- position on the body chart cft.bmp: "x,y" in pixels
) STRICT;

CREATE INDEX xwxc_1 ON xwxc ("1");

-- One ear point; every ear-point code contains "MA".
CREATE TABLE earpoints (
  "1" TEXT,                 -- name
  "2" TEXT COLLATE NOCASE,  -- ear-point code
  "3" TEXT                  -- position on the ear chart earp.bmp: "x,y" in pixels
) STRICT;

CREATE INDEX earpoints_2 ON earpoints ("2");

-- One point of the atlas: its name and where the point viewer marks it.
CREATE TABLE xwtc (
  "1" TEXT COLLATE NOCASE,  -- point name
  "2" TEXT COLLATE NOCASE,  -- point code
  "3" TEXT,                 -- base name of the chart picture; stored in images with ".jpg" added
  "4" TEXT                  -- marker position on that picture: "x,y" in pixels
) STRICT;

CREATE UNIQUE INDEX xwtc_2 ON xwtc ("2");

-- One symptom the expert diagnosis offers.
CREATE TABLE zzzc1 (
  "1" TEXT COLLATE NOCASE,  -- symptom code
  "2" TEXT COLLATE NOCASE,  -- symptom text; each text names one code
  "3" INTEGER               -- group: 1 general symptoms, 2 tongue, 3 pulse
) STRICT;

CREATE UNIQUE INDEX zzzc1_1 ON zzzc1 ("1");
CREATE INDEX zzzc1_2 ON zzzc1 ("2");

-- The symptoms offered for one disease.
CREATE TABLE zzfb (
  "1" INTEGER,  -- disease number
  "2" TEXT      -- zzzc1 codes, at most 50; Null when the disease has one syndrome only
) STRICT;

CREATE UNIQUE INDEX zzfb_1 ON zzfb ("1");

-- One rule of a syndrome of a disease; a disease's rules are read in table order, and its first
-- row names the syndrome taken when the expert is skipped.
CREATE TABLE zyfx (
  "1" INTEGER,                      -- disease number
  "2" TEXT COLLATE NOCASE NOT NULL,  -- syndrome name (bxcfnew "2")
  "3" TEXT,                         -- differentiating rule
  "4" TEXT NOT NULL,                -- main rule; empty when there is none
  "5" TEXT,                         -- prerequisite rule
  "6" TEXT                          -- "Y" on the disease's common syndrome
) STRICT;

CREATE INDEX zyfx_1 ON zyfx ("1");

-- One syndrome of a disease with its treatment.
CREATE TABLE bxcfnew (
  "1" INTEGER,              -- disease number
  "2" TEXT COLLATE NOCASE,  -- syndrome name; saved with a treatment as Herbtype
  "3" TEXT COLLATE NOCASE,  -- type text, the syndrome's title in lists
  "4" TEXT,                 -- treatment principle
  "5" TEXT,                 -- point-selection method
  "6" TEXT,                 -- treatment method
  "7" TEXT                  -- the syndrome's points (xwxc "1"), at most 40
) STRICT;

CREATE INDEX bxcfnew_1 ON bxcfnew ("1");
CREATE INDEX bxcfnew_2 ON bxcfnew ("2");

-- The similar diseases of one disease.
CREATE TABLE xyjh (
  "1" INTEGER,  -- disease number
  "2" TEXT      -- xybm codes, at most 10
) STRICT;

CREATE UNIQUE INDEX xyjh_1 ON xyjh ("1");

-- One similar-disease text shown beside a chosen disease.
CREATE TABLE xybm (
  "1" TEXT COLLATE NOCASE,  -- code, as written in xyjh "2"
  "2" TEXT                  -- text shown
) STRICT;

CREATE UNIQUE INDEX xybm_1 ON xybm ("1");
