[TShipLines]
x
Length=20
Beam=4
x
Draft=1.5
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
-
[TBSplineSurface]
a
b
Columns=2
Rows=2
0 0 0 1
0 1 1 1
10 0 0 1
10 1 1 1
[TContours]
Count=2
1 5
2 -1
