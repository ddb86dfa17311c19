-- Settings and report staging (manainv.MDB).
-- A staging table holds the lines of one report between one print and the next: each print
-- empties it, adds its lines and runs the report layout over it. Staged values are mostly the
-- texts shown on screen, so most staging columns are TEXT.

-- The practitioner's letterhead, contact data, invoice flag and currency unit: one row, added
-- at start-up (only PriceUnit set) when the table is empty. Columns nobody has set are Null.
CREATE TABLE doctor (
  Addition1 TEXT,  -- first free line of the letterhead
  Title     TEXT,
  FirstName TEXT,
  LastName  TEXT,
  Addition2 TEXT,  -- second free line of the letterhead
  Street    TEXT,
  Phone     TEXT,
  Zipcode   TEXT,
  City      TEXT,
  Fax       TEXT,
  Bank      TEXT,  -- holds the practitioner's e-mail address
  BLZ       TEXT,  -- holds the practitioner's web page
  Printfalg TEXT,  -- "0" invoices carry the practitioner's data, "1" they do not
  PriceUnit TEXT   -- currency unit printed beside amounts
) STRICT;

-- Working copy of one treatment of the patient chosen in the invoice window, behind its
-- payment grid: the case's latest treatment first, then the earlier ones from the latest to
-- the oldest. Rows are matched back to the case history by position, so rowid order matters.
-- Filled when a patient is chosen, emptied when the patient changes or the window closes.
CREATE TABLE ManaInvo (
  DiagData    TEXT,     -- date of the treatment
  DiseaseName TEXT,
  OtherMethod TEXT,
  TotalFee    REAL,
  InvoiceMark INTEGER,  -- 0 no, non-zero yes
  FullPaid    INTEGER,  -- 0 no, non-zero yes
  PartPay     REAL,
  Balance     REAL
) STRICT;

-- Staging: the patient card (one row per print).
CREATE TABLE Patient (
  PatientName TEXT,
  CaseID      TEXT,
  BirthDate   TEXT,
  Telephone   TEXT,
  FaxNumber   TEXT,
  Address     TEXT,
  Remark      TEXT,
  InsuranceCo TEXT,
  InsuranceNo TEXT,
  Zipcode     TEXT,
  City        TEXT,
  Email       TEXT
) STRICT;

-- Staging: one treatment of a patient within a date range, with the patient's data repeated
-- on every row.
CREATE TABLE PatientRecords (
  FromTime    TEXT,
  ToTime      TEXT,
  PatientName TEXT,
  CaseID      TEXT,
  DiagDate    TEXT,
  DiseaseName TEXT,
  BirthDate   TEXT,
  Telephone   TEXT,
  FaxNumber   TEXT,
  Address     TEXT,
  Email       TEXT,
  Remark      TEXT,
  InsuranceCo TEXT,
  InsuranceNo TEXT,
  Zipcode     TEXT,
  City        TEXT,
  Pointers    TEXT,
  Earpoints   TEXT,
  herbs       TEXT,     -- herb names with dosages, "name 10g, name 6g, "
  Agent       INTEGER,  -- number of doses
  Pmark       TEXT
) STRICT;

-- Staging: the final prescription of a treatment (one row per print).
CREATE TABLE result (
  PatientName      TEXT,
  Prescription     TEXT,  -- body-point codes
  EarPrescription  TEXT,  -- ear-point codes
  HerbPrescription TEXT,  -- herb names with dosages
  Herbagent        TEXT,  -- number of doses; left Null when there are none
  Diagdate         TEXT,  -- day of printing
  Diagnosis        TEXT   -- disease name
) STRICT;

-- Staging: one point of the expert diagnosis's result with the syndrome's treatment.
CREATE TABLE Expert (
  DiseaseName       TEXT,
  PatientsName      TEXT,
  PointCode         TEXT,
  "Function"        TEXT,
  "Type"            TEXT,
  Principle         TEXT,
  SelectPointMethod TEXT,
  TreatmentMethod   TEXT
) STRICT;

-- Staging: one point of a disease's point prescription.
CREATE TABLE PointPres (
  DiseaseName  TEXT,
  PatientsName TEXT,
  PointCode    TEXT,
  "Function"   TEXT
) STRICT;

-- Staging: one herb of a herbal prescription.
CREATE TABLE Herb (
  DiseaseName  TEXT,
  PatientsName TEXT,
  Herbname     TEXT,
  "Range"      TEXT,  -- range of dosage
  "Function"   TEXT
) STRICT;

-- Staging: one not fully paid treatment of the chosen patient.
CREATE TABLE list (
  PatientName TEXT,
  diagdate    TEXT,
  DiseaseName TEXT,
  balance     REAL,
  TotalPrice  REAL,
  PriceUnit   TEXT,
  Paid        REAL,  -- paid so far
  Due         REAL   -- fee less what was paid
) STRICT;

-- Staging: one treatment on the invoice being printed.
CREATE TABLE invoice (
  PatientName     TEXT,
  diagdata        TEXT,
  Othermethod     TEXT,
  totalprice      REAL,
  caseid          TEXT,
  Invoicenumber   INTEGER,
  street          TEXT,
  zipcode         TEXT,
  city            TEXT,
  totaldiagnosis1 TEXT, -- the invoice's distinct disease names joined by ','; the same on every row
  DiseaseName     TEXT, -- the treatment's own disease
  Paid            REAL, -- the fee when fully paid, else what was paid so far
  Due             REAL  -- fee less what was paid
) STRICT;

-- Staging: one line of the income grid (header, a month, or the total), as shown on screen.
CREATE TABLE Income (
  year1     TEXT,
  income1   TEXT,
  income2   TEXT,
  income3   TEXT,
  income4   TEXT,
  income5   TEXT,
  MonthName TEXT,  -- "January" to "December" on the month lines, else empty
  TotalLine TEXT,  -- "Total" on the total line, else empty
  Bar1      TEXT,  -- the chart's bar of each year in the month: a whole percent of the largest
  Bar2      TEXT,  -- month, empty without income
  Bar3      TEXT,
  Bar4      TEXT,
  Bar5      TEXT
) STRICT;

-- Staging: the general statistics of a date range and one disease (one row per print).
CREATE TABLE GeneralS (
  Fromtime        TEXT,
  Totime          TEXT,
  TotalPatients   TEXT,
  TotalTreatments TEXT,
  Disease         TEXT,
  Patients        TEXT,
  Male            TEXT,
  Female          TEXT,
  Meanage         TEXT,
  Maxage          TEXT,
  Minage          TEXT,
  Meantime        TEXT,
  Maxtime         TEXT,
  Mintime         TEXT
) STRICT;

-- Staging: one disease of the treatment-effect mark statistics, with the shares of marks 1 to 6.
CREATE TABLE Mark (
  Fromtime           TEXT,
  Totime             TEXT,
  "Total treatments" TEXT,  -- set when counting by treatments
  "Total patients"   TEXT,  -- set when counting by patients
  Disease            TEXT,
  "1" TEXT,
  "2" TEXT,
  "3" TEXT,
  "4" TEXT,
  "5" TEXT,
  "6" TEXT
) STRICT;
