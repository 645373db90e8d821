-- The practice record on a school's server, version 2: each question's own
-- exercise type on a page that mixes types (智能练习; NULL: the page's type)
-- and the seconds its answer took (NULL: not known), and each pupil's level of
-- challenge in 智能练习 (0 轻松, 1 适中, 2 挑战), which a pupil may change for
-- their own profile and for nobody else's. Run by the database's owner in one
-- transaction, after version 1.

ALTER TABLE questions ADD COLUMN exercise TEXT, ADD COLUMN seconds DOUBLE PRECISION;
ALTER TABLE profiles ADD COLUMN challenge INTEGER NOT NULL DEFAULT 1 CHECK (challenge BETWEEN 0 AND 2);

-- The questions' new columns fall under the policies and grants of their
-- table. Of a profile, a pupil may change the challenge alone, of their own.
GRANT UPDATE (challenge) ON profiles TO tallowby_pupils;
CREATE POLICY own_challenge ON profiles FOR UPDATE USING (id = own_profile()) WITH CHECK (id = own_profile());
