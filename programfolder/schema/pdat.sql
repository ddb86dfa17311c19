-- Picture store of the point pictures (pdat.mdb).

-- One point picture, keyed by the point code followed by ".gif" ("LU1.gif"; the codes of the
-- extra points are stored with a '-' after their leading "EX": "EX-1.gif"). Imagep holds the
-- picture file's bytes unchanged.
CREATE TABLE imagesP (
  Name   TEXT COLLATE NOCASE,
  Imagep BLOB
) STRICT;

CREATE UNIQUE INDEX imagesP_Name ON imagesP (Name);
