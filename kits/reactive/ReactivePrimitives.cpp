// The reactive primitives are templates; this unit keeps the folder in the layer.
